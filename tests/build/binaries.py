"""The built plug-ins from outside, as a loader reads them: each exports the five entry points and nothing else, and
imports nothing but the system's own libraries, the engine and, on Windows, libiconv."""

import re
import subprocess

from harness import BUILD

ENTRY_POINTS = {"DllGetClassInfo", "DllGetClassForm", "DllGetInterface", "DllGetClassObject", "DllCanUnloadNow"}
# Windows' own libraries, as every installation has them.
WINDOWS_SYSTEM = {"kernel32.dll", "msvcrt.dll", "advapi32.dll", "user32.dll", "gdi32.dll", "winspool.drv",
                  "shell32.dll", "ole32.dll", "bcrypt.dll"}
WINDOWS_IMPORTS = WINDOWS_SYSTEM | {"pdfenginec.dll", "iconv.dll"}
LINUX_IMPORTS = {"libPDFEngineC.so", "libstdc++.so.6", "libm.so.6", "libgcc_s.so.1", "libc.so.6"}
# The sanitizers' runtimes, in the sanitizer build.
LINUX_SANITIZER_IMPORTS = {"libasan.so.8", "libubsan.so.1"}


def windows_tables(path):
    dump = subprocess.run(["i686-w64-mingw32-objdump", "-p", str(path)], capture_output=True, text=True,
                          check=True).stdout
    exports = set(re.findall(r"^\t\[ *\d+\] (\S+)$", dump.split("[Ordinal/Name Pointer] Table")[-1], re.M))
    imports = {name.lower() for name in re.findall(r"^\tDLL Name: (\S+)$", dump, re.M)}
    return exports, imports


def linux_tables(path):
    symbols = subprocess.run(["nm", "-D", "--defined-only", str(path)], capture_output=True, text=True,
                             check=True).stdout
    exports = {row.split()[2] for row in symbols.splitlines() if row.split()[1] != "A"}
    dynamic = subprocess.run(["readelf", "-d", str(path)], capture_output=True, text=True, check=True).stdout
    return exports, set(re.findall(r"\(NEEDED\).*\[(.+)\]", dynamic))


def test():
    windows = (BUILD / "bin" / "quire.exe").exists()
    plugins = sorted((BUILD / "xtras").rglob("*.x32" if windows else "*.so"))
    assert plugins, f"no plug-in under {BUILD / 'xtras'}"
    allowed = WINDOWS_IMPORTS if windows else LINUX_IMPORTS | LINUX_SANITIZER_IMPORTS
    for plugin in plugins:
        exports, imports = (windows_tables if windows else linux_tables)(plugin)
        assert exports == ENTRY_POINTS, (plugin.name, sorted(exports ^ ENTRY_POINTS))
        assert imports <= allowed, (plugin.name, sorted(imports - allowed))
    if windows:
        _, imports = windows_tables(BUILD / "bin" / "PDFEngineC.dll")
        assert imports <= WINDOWS_SYSTEM, sorted(imports - WINDOWS_SYSTEM)
