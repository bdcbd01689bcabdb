"""The Debian package holds the program, its desktop entry, software-centre entry, icons, manual
page and the documents Debian asks for, passes Debian's own checker and AppStream's, and the
installed program starts and closes."""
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

        # Debian's checker: no error and no warning (notes for information are fine).
        checked = subprocess.run(["lintian", "--fail-on", "error,warning", packages[0]],
                                 capture_output=True, text=True)
        findings = [line for line in checked.stdout.splitlines()
                    if line.startswith(("E:", "W:"))]
        assert checked.returncode == 0 and not findings, (checked.stdout, checked.stderr)

        root = os.path.join(tmp, "root")
        subprocess.run(["dpkg", "-x", packages[0], root], check=True)
        for path in ["usr/bin/Holvaster",
                     "usr/share/applications/com.example.Holvaster.desktop",
                     "usr/share/metainfo/com.example.holvaster.metainfo.xml",
                     "usr/share/icons/hicolor/48x48/apps/com.example.Holvaster.png",
                     "usr/share/icons/hicolor/256x256/apps/com.example.Holvaster.png",
                     "usr/share/man/man1/Holvaster.1.gz",
                     "usr/share/doc/holvaster/copyright",
                     "usr/share/doc/holvaster/changelog.gz"]:
            assert os.path.isfile(os.path.join(root, path)), path
        with open(os.path.join(root, "usr/share/doc/holvaster/copyright")) as f:
            assert "License: MIT" in f.read()

        # AppStream's checker, strictest level, nothing to report: the entry on its own, and
        # with the installed tree around it (the desktop entry it launches is there).
        metainfo = os.path.join(root, "usr/share/metainfo/com.example.holvaster.metainfo.xml")
        for command in (["validate", metainfo], ["validate-tree", root]):
            checked = subprocess.run(["appstreamcli", *command, "--pedantic", "--no-net"],
                                     capture_output=True, text=True)
            report = [line for line in checked.stdout.splitlines()
                      if line.strip() and not line.startswith("\u2714")]
            assert checked.returncode == 0 and not report, (command, checked.stdout,
                                                              checked.stderr)

        with e2e.Session(binary=os.path.join(root, "usr/bin/Holvaster")) as s:
            assert s.title() == "fmIsikuAndmedpats", s.title()
            assert s.close() == 0


if __name__ == "__main__":
    e2e.run([test_package_installs_and_runs])
