"""The program from outside: options, exit codes, and where and how errors are reported."""

from pathlib import Path

from harness import quire

DEEP = 100_000

# A script, and the line and message that stop it.
ERRORS = [
    ('put "open', "1: the string has no closing quote"),
    ("put 1\nput 1 +", "2: expected a value, not the end of the line"),
    ("put [1, \\\n 2 3]", "2: expected ']', not '3'"),
    ("put 1e999", "1: 1e999 is no number"),
    ("if 1 then\nput 1\nend repeat", "3: expected 'end if', not 'repeat'"),
    ("repeat while 1\n", "1: expected 'end repeat', not the end of the script"),
    ("end", "1: expected a statement, not 'end'"),
    ("exit repeat", "1: not inside a repeat loop"),
    ("TRUE = 0", "1: cannot assign to a constant or a result"),
    ("put abs(1, 2)", "1: abs takes 1 argument"),
    ("on f\nend\non F\nend", "3: F is already defined"),
    ("x = 1\nf()\non f\n  put x\nend", "4: unknown variable x"),
    ("missing()", "1: unknown handler missing"),
    ('x = resultCode(xtra("Missing"))', "1: unknown Xtra Missing"),
    ("x = VOID\nx.Width = 1", "2: VOID has no property Width (800407D5)"),
    ("if 0 then\nelse if 1 mod 0 then\nend if", "2: division by zero"),
    ('put 1 + "1"', "1: expected a number, not a string"),
    ("put VOID < 1", "1: cannot compare VOID with an integer"),
    ("put [1][0]", "1: no item 0 in a list of 1"),
    ('expect(VOID, \\\n "a page")', "1: expect failed: a page"),
    ("a = []\na.append(a)", "2: a list cannot contain itself"),
    ("a = [1]\nb = [#k: [a]]\na[1] = b", "3: a list cannot contain itself"),
    (f"a = []\nrepeat with i = 1 to {DEEP}\na = [a]\nend repeat\nput a", "5: the list is nested too deeply to write"),
    ("f()\non f\n  f()\nend", "3: the calls of f are nested too deeply"),
    ("put " + "(" * DEEP, "1: the script is nested too deeply"),
    ("if 1 then " * DEEP, "1: the script is nested too deeply"),
]


def outcome(*args, stdin=""):
    done = quire(*args, stdin=stdin)
    return done.returncode, done.stdout, done.stderr


def check_errors():
    for script, message in ERRORS:
        got = outcome("-", stdin=script)
        assert got == (1, "", f"<stdin>:{message}\n"), (script[:80], got)


def check_script_file():
    Path("여행.ls").write_bytes("\ufeffput arg(1) && \\\r\n  arg(2) && arg(3)\r\nput y\r\nput 2".encode())
    got = outcome("여행.ls", "한 글", "--quiet")
    assert got == (1, "한 글 --quiet <Void>\n", "여행.ls:3: unknown variable y\n"), got


def check_usage():
    code, out, _ = outcome("--help")
    assert code == 0 and "--xtras DIR" in out
    for args in [], ["--loud", "-"], ["--xtras"], ["--xtras", "missing", "-"], ["missing.ls"], ["."]:
        code, out, err = outcome(*args)
        assert (code, out) == (2, "") and err.startswith("quire: "), (args, code, err)


def check_broken_plugin():
    Path("xtras/inner").mkdir(parents=True)
    for name in "Broken.so", "Broken.x32", "notes.txt":
        Path("xtras/inner", name).write_text("no plug-in")
    code, out, err = outcome("--xtras", "xtras", "-", stdin="put 1")
    assert (code, out) == (0, "1\n") and "Broken" in err and err.count("warning") == 1, (code, err)


def test():
    check_errors()
    check_script_file()
    check_usage()
    check_broken_plugin()
