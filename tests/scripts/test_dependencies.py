"""Every command that ./run.sh and ./test.sh need, and every Python module their scripts and
tests import, comes from a package of the set that scripts/install-deps.sh installs for them
(with what those packages depend on, and what every Debian system has)."""
import ast
import glob
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# Shell words that are no programs.
SHELL_WORDS = set(subprocess.run(["bash", "-c", "compgen -b; compgen -k"], check=True,
                                 capture_output=True, text=True).stdout.split())
# Looked up only when it is there: install-deps.sh runs apt-get through sudo when not root and
# says plainly when sudo is missing.
OPTIONAL = {"sudo"}


# -- what the scripts call --------------------------------------------------------------------
def _cut_substitutions(text):
    """Moves each $(...) onto a line of its own, leaving a plain word in its place."""
    out, extra, i = [], [], 0
    while i < len(text):
        if text.startswith("$(", i):
            depth, j = 1, i + 2
            while j < len(text) and depth:
                depth += {"(": 1, ")": -1}.get(text[j], 0)
                j += 1
            inner = text[i + 2:j - 1]
            extra.append(_cut_substitutions(inner))
            out.append("SUBSTITUTION")
            i = j
        else:
            out.append(text[i])
            i += 1
    return "".join(out) + "\n" + "\n".join(extra)


def shell_commands(path):
    """The programs a bash script runs (first words of its simple commands) and the project
    scripts it names."""
    text = open(path, encoding="utf-8").read().replace("\\\n", " ")
    text = "\n".join(re.sub(r"(^|\s)#.*$", "", line) for line in text.splitlines())
    functions = set(re.findall(r"^\s*([\w-]+)\s*\(\)", text, re.M))
    text = re.sub(r"\b\w+=\(.*?\)", "ARRAY=", text, flags=re.S)  # array literals hold data
    text = re.sub(r"\$\{[^}]*\}", "$V", text)
    text = _cut_substitutions(text)
    text = re.sub(r"'[^']*'", "''", text)
    text = re.sub(r'"[^"]*"', '"Q"', text)
    text = re.sub(r"\d*(>>|>&|<&|>|<)\s*[^\s;&|)]+", " ", text)
    commands = set()
    for line in text.splitlines():
        for part in line.split(";;"):
            part = re.sub(r"^\s*[^\s()]+\)", " ", part)  # a case pattern
            for segment in re.split(r"[;&|(){}`]", part):
                words = segment.split()
                for word in words:  # the compilers a build is told to use
                    m = re.match(r"^(?:CC|CXX)=([\w.+-]+)$", word)
                    if not m:
                        break
                    commands.add(m.group(1))
                while words and (re.match(r"^[A-Za-z_]\w*(\[.*\])?\+?=", words[0])
                                 or words[0] in ("!", "exec", "if", "then", "else", "elif",
                                                 "do", "while", "until", "time")
                                 or words[0] == '"Q"'):  # "${array[@]}" that may be empty
                    words.pop(0)
                if not words or words[0] in SHELL_WORDS | functions:
                    continue
                word = words[0]
                if "$" in word or word in ("SUBSTITUTION", "Q", '"Q"'):
                    continue
                commands.add(word)
    return commands


def python_uses(path):
    """The programs a Python file starts through subprocess and the modules it imports."""
    tree = ast.parse(open(path, encoding="utf-8").read(), path)
    commands, modules = set(), set()
    for node in ast.walk(tree):
        if isinstance(node, ast.Import):
            modules.update(alias.name.split(".")[0] for alias in node.names)
        elif isinstance(node, ast.ImportFrom) and node.level == 0 and node.module:
            modules.add(node.module.split(".")[0])
        elif (isinstance(node, ast.Call) and isinstance(node.func, ast.Attribute)
              and isinstance(node.func.value, ast.Name) and node.func.value.id == "subprocess"
              and node.args and isinstance(node.args[0], ast.List) and node.args[0].elts
              and isinstance(node.args[0].elts[0], ast.Constant)):
            commands.add(node.args[0].elts[0].value)
    return commands, modules


def needs(entry_points, extra_python=()):
    """Programs and modules needed by the scripts, following the project scripts they name."""
    commands, modules, seen = set(), set(), set()
    todo = [os.path.join(ROOT, p) for p in entry_points] + list(extra_python)
    while todo:
        path = todo.pop()
        if path in seen:
            continue
        seen.add(path)
        if path.endswith(".py"):
            found, imported = python_uses(path)
            commands |= found
            modules |= imported
            continue
        text = open(path, encoding="utf-8").read()
        for name in re.findall(r"[\w./-]+\.(?:sh|py)\b", text):
            for base in (ROOT, os.path.dirname(path)):
                candidate = os.path.normpath(os.path.join(base, name.lstrip("$/")
                                                          .replace("here/", "")))
                if os.path.isfile(candidate) and candidate.startswith(ROOT):
                    todo.append(candidate)
        for word in shell_commands(path):
            local = os.path.normpath(os.path.join(ROOT, word))
            if "/" in word and not word.startswith("/"):
                if os.path.isfile(local):
                    todo.append(local)
                continue  # built by the script itself
            commands.add(word)
    return commands, modules


def cmake_programs():
    """Programs the test definitions look up with find_program."""
    names = set()
    files = glob.glob(os.path.join(ROOT, "tests", "**", "*.cmake"), recursive=True)
    files += glob.glob(os.path.join(ROOT, "tests", "**", "CMakeLists.txt"), recursive=True)
    for path in files:
        text = open(path, encoding="utf-8").read()
        names.update(re.findall(r"find_program\(\s*\w+\s+(?:NAMES\s+)?([\w.+-]+)", text))
    return names


def built_with():
    """The compiler and the build tool the configured build uses."""
    cache = os.path.join(os.environ.get("HOLVASTER_BUILD_DIR", ""), "CMakeCache.txt")
    tools = set()
    if os.path.isfile(cache):
        for line in open(cache, encoding="utf-8"):
            m = re.match(r"(CMAKE_CXX_COMPILER|CMAKE_MAKE_PROGRAM):FILEPATH=(.+)", line)
            if m:
                tools.add(m.group(2).strip())
    return tools


# -- where they come from ---------------------------------------------------------------------
def installed_packages():
    """Installed packages: name -> (essential or required, dependency groups); and what each
    virtual package name is provided by."""
    out = subprocess.run(["dpkg-query", "-W", "-f=${Package}\t${Status}\t${Essential}\t"
                          "${Priority}\t${Pre-Depends}, ${Depends}\t${Provides}\n"],
                         check=True, capture_output=True, text=True).stdout
    packages, providers = {}, {}
    for line in out.splitlines():
        name, status, essential, priority, depends, provides = line.split("\t")
        if not status.endswith(" installed"):
            continue
        groups = []
        for group in depends.split(","):
            names = [re.split(r"[\s(:]", alt.strip())[0] for alt in group.split("|")]
            if any(names):
                groups.append([n for n in names if n])
        packages[name] = (essential == "yes" or priority == "required", groups)
        for virtual in provides.split(","):
            if virtual.strip():
                providers.setdefault(re.split(r"[\s(:]", virtual.strip())[0], set()).add(name)
    return packages, providers


def closure(wanted, packages, providers):
    """The packages installing `wanted` brings: the packages and what they depend on."""
    base = {name for name, (always, _) in packages.items() if always}
    todo = list(wanted) + list(base)
    result = set()
    while todo:
        name = todo.pop()
        for real in ({name} if name in packages else set()) | providers.get(name, set()):
            if real in result:
                continue
            result.add(real)
            for group in packages[real][1]:
                todo.extend(group)
    return result


def packages_of(paths):
    """The package that installed each file (following links such as /etc/alternatives)."""
    variants = {}
    for path in paths:
        for candidate in (path, os.path.realpath(path)):
            for variant in (candidate, candidate.replace("/usr/", "/", 1)):
                variants.setdefault(variant, path)
    found = {}
    out = subprocess.run(["dpkg", "-S", *variants], capture_output=True, text=True).stdout
    for line in out.splitlines():
        package, _, file = line.partition(": ")
        if file in variants:
            found.setdefault(variants[file], package.split(",")[0].split(":")[0].strip())
    return found


def module_file(module):
    code = f"import {module}, sys; print(getattr({module}, '__file__', None) or '')"
    done = subprocess.run(["/usr/bin/python3", "-c", code], capture_output=True, text=True,
                          env={**os.environ, "PYTHONPATH": ""})
    if done.returncode != 0:
        return None
    return done.stdout.strip() or "builtin"


def check(kind, commands, modules):
    wanted = subprocess.run([os.path.join(ROOT, "scripts", "install-deps.sh"), "--list", kind],
                            check=True, capture_output=True, text=True).stdout.split()
    packages, providers = installed_packages()
    missing = [p for p in wanted if p not in packages]
    assert not missing, f"not installed here, cannot check: {missing}"
    have = closure(wanted, packages, providers)
    local = {os.path.splitext(os.path.basename(p))[0]
             for p in glob.glob(os.path.join(ROOT, "**", "*.py"), recursive=True)}
    # Where a fresh Debian machine finds a command: /usr/local holds only this machine's own
    # additions, which no package of ours brings.
    debian_path = os.pathsep.join(d for d in os.environ.get("PATH", "").split(os.pathsep)
                                  if d and not d.startswith("/usr/local"))
    paths = {command: command if command.startswith("/") else shutil.which(command,
                                                                             path=debian_path)
             for command in commands - OPTIONAL}
    paths.update({f"python module {module}": module_file(module) for module in modules - local})
    paths = {what: path for what, path in paths.items() if path != "builtin"}
    owners = packages_of([path for path in paths.values() if path])
    problems = [f"{what} ({path or 'not found'}, from {owners.get(path)})"
                for what, path in sorted(paths.items()) if owners.get(path) not in have]
    assert not problems, f"not installed by install-deps.sh {kind}: " + "; ".join(problems)


def test_run_needs_only_the_run_set():
    commands, modules = needs(["run.sh"])
    assert {"cmake", "xdotool", "Xvfb", "import"} <= commands, commands  # the parser works
    check("run", commands | built_with(), modules)


def test_tests_need_only_the_test_set():
    python = glob.glob(os.path.join(ROOT, "tests", "**", "*.py"), recursive=True)
    commands, modules = needs(["test.sh", "run.sh", "bench/run.sh", "fuzz/run.sh"], python)
    assert {"ctest", "xdotool", "clang++", "Xlib"} <= commands | modules, (commands, modules)
    check("test", commands | cmake_programs() | built_with(), modules)


if __name__ == "__main__":
    sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
    import holvaster_e2e as e2e
    e2e.run([test_run_needs_only_the_run_set, test_tests_need_only_the_test_set])
