"""The Debian package holds the program, its desktop entry and icons, and the installed
program starts and closes."""
import glob
import os
import subprocess
import tempfile

import holvaster_e2e as e2e


def test_package_installs_and_runs():
    build = os.environ["HOLVASTER_BUILD_DIR"]
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run(["cpack", "-G", "DEB", "-B", tmp, "--config",
                        os.path.join(build, "CPackConfig.cmake")],
                       check=True, stdout=subprocess.DEVNULL)
        packages = glob.glob(os.path.join(tmp, "holvaster_*.deb"))
        assert len(packages) == 1, packages
        info = subprocess.run(["dpkg-deb", "--field", packages[0], "Package", "Version",
                               "Depends"], check=True, capture_output=True, text=True).stdout
        assert "Package: holvaster" in info and "Version: 1.0.0.0" in info, info
        assert "libqt6widgets6" in info, info

        root = os.path.join(tmp, "root")
        subprocess.run(["dpkg", "-x", packages[0], root], check=True)
        for path in ["usr/bin/Holvaster",
                     "usr/share/applications/com.example.Holvaster.desktop",
                     "usr/share/icons/hicolor/48x48/apps/com.example.Holvaster.png",
                     "usr/share/icons/hicolor/256x256/apps/com.example.Holvaster.png"]:
            assert os.path.isfile(os.path.join(root, path)), path

        with e2e.Session(binary=os.path.join(root, "usr/bin/Holvaster")) as s:
            assert s.title() == "fmIsikuAndmedpats", s.title()
            assert s.close() == 0


if __name__ == "__main__":
    e2e.run([test_package_installs_and_runs])
