"""Security handlers judged by qpdf: every permission that a revision carries is written, and the encryption
dictionary that a handler fills is what its save writes; owner rights come with the owner password alone, and a
save keeps the passwords that it does not know; a handler outlives the library's end."""

import json
import subprocess
from pathlib import Path

from harness import ok, run, simple_pdf

# The bit of /P that each permission clears when it is withheld, and whether revision 2 carries it.
BITS = {"e_doc_modify": 4, "e_print": 3, "e_print_high": 12, "e_extract_content": 5, "e_mod_annot": 6,
        "e_fill_forms": 9, "e_access_support": 10, "e_assemble_doc": 11}
# Algorithm and revision. RC4 at revision 4 grants extraction for accessibility whatever it is told.
HANDLERS = [("e_RC4_40", 2), ("e_RC4_128", 3), ("e_RC4_128", 4), ("e_AES", 4), ("e_AES", 6)]


def encryption(path, password):
    """What qpdf reads of a file's encryption with a password; None when the password opens nothing."""
    done = subprocess.run(["qpdf", "--json=2", "--json-key=encrypt", f"--password={password}", str(path)],
                          capture_output=True, text=True)
    return json.loads(done.stdout)["encrypt"] if done.returncode in (0, 3) else None


def expected_p(algorithm, revision, permission):
    carried = (revision >= 3 or BITS[permission] <= 6) and not (
        permission == "e_access_support" and (algorithm, revision) == ("e_RC4_128", 4))
    cleared = {BITS[permission], 12} if permission == "e_print" and revision >= 3 else {BITS[permission]}
    return -4 & ~sum(1 << (bit - 1) for bit in cleared) if carried else -4


def check_permissions():
    simple_pdf("plain.pdf")
    for algorithm, revision in HANDLERS:
        # One file for each permission withheld alone: what the dictionary says, what the file says, what reopening
        # it reads.
        lines = ['doc = xtra("SDFDoc").new().New("plain.pdf")', 's = xtra("SecurityHandler").new()']
        for permission in BITS:
            lines += [f"h = s.New(s.{algorithm})", f"h.ChangeRevisionNumber({revision})", 'h.ChangeUserPassword("u")',
                      'h.ChangeMasterPassword("o")', f"h.SetPermission(h.{permission}, 0)", "doc.SecurityHandler = h",
                      "d = h.FillEncryptDict(doc)",
                      'put [d.Get("V").Value, d.Get("R").Value, d.Get("P").Value, d.Get("Length").Value]',
                      f'put doc.Save("{permission}.pdf", 0, "")',
                      f'again = xtra("SDFDoc").new().New("{permission}.pdf")',
                      'put again.InitStdSecurityHandler("u") && again.SecurityHandler.Permission[h.' + permission + "]"]
        out = ok("\n".join(lines) + "\n")
        for i, permission in enumerate(BITS):
            filled, saved, reopened = out[3 * i:3 * i + 3]
            written = encryption(f"{permission}.pdf", "o")
            assert written["ownerpasswordmatched"], written
            params = written["parameters"]
            case = (algorithm, revision, permission)
            assert params["P"] == expected_p(algorithm, revision, permission), (case, params)
            assert filled == f'[{params["V"]}.0000, {params["R"]}.0000, {params["P"]}.0000, {params["bits"]}.0000]', (
                case, filled, params)
            assert saved == "1", case
            assert reopened == ("1 0" if params["P"] != -4 else "1 1"), (case, reopened)


def check_passwords():
    simple_pdf("plain.pdf")
    subprocess.run(["qpdf", "--encrypt", "view", "master", "256", "--modify=none", "--", "plain.pdf", "locked.pdf"],
                   check=True)
    before = Path("locked.pdf").read_bytes()
    # The user password alone: no owner rights, and no change that needs the owner password, until the script
    # gives a new one. Unchanged, the handler keeps the file's encryption, owner password and all.
    done = run("""\
doc = xtra("SDFDoc").new().New("locked.pdf")
put doc.InitStdSecurityHandler("view")
h = doc.SecurityHandler
put h.Authorize(h.e_owner) && h.UserPassword && h.MasterPassword && h.Permission[h.e_doc_modify]
doc.SecurityHandler = h
put doc.Save("kept.pdf", 0, "")
h.SetPermission(h.e_print, 0)
doc.SecurityHandler = h
put doc.Save("locked.pdf", 0, "")
h.ChangeMasterPassword("boss")
doc.SecurityHandler = h
put doc.Save("renewed.pdf", 0, "")
""")
    assert done.code == 0 and done.out.splitlines() == ["1", "0 view  0", "1", "0", "1"], done
    assert "owner password" in done.err and done.err.count("warning") == 1, done.err
    assert Path("locked.pdf").read_bytes() == before
    kept = encryption("kept.pdf", "master")
    assert kept["ownerpasswordmatched"] and kept["parameters"]["P"] == encryption("locked.pdf", "master")[
        "parameters"]["P"], kept
    assert encryption("kept.pdf", "view")["userpasswordmatched"]
    renewed = encryption("renewed.pdf", "boss")
    assert renewed["ownerpasswordmatched"] and not renewed["capabilities"]["printlow"], renewed
    assert not renewed["capabilities"]["modifyother"] and encryption("renewed.pdf", "view")["userpasswordmatched"]
    assert encryption("renewed.pdf", "master") is None

    # The owner password alone: owner rights, and the user password, which it does not tell, must be given anew.
    done = run("""\
doc = xtra("SDFDoc").new().New("locked.pdf")
put doc.InitStdSecurityHandler("master")
h = doc.SecurityHandler
put h.Authorize(h.e_owner) && h.MasterPassword
h.SetPermission(h.e_doc_modify, 1)
doc.SecurityHandler = h
put doc.Save("opened.pdf", 0, "")
h.ChangeUserPassword("view")
doc.SecurityHandler = h
put doc.Save("opened.pdf", 0, "")
""")
    assert done.code == 0 and done.out.splitlines() == ["1", "1 master", "0", "1"], done
    assert "user password" in done.err and done.err.count("warning") == 1, done.err
    opened = encryption("opened.pdf", "master")
    assert opened["ownerpasswordmatched"] and opened["capabilities"]["modifyother"], opened
    assert encryption("opened.pdf", "view")["userpasswordmatched"]


def check_terminate():
    # A handler, registered as its own derived one or not, outlives the library's end and goes quietly.
    done = run("""\
e = xtra("PDFEngine").new()
e.Initialize()
s = xtra("SecurityHandler").new()
h = s.New(s.e_AES)
h.SetDerived(0)
a = s.New(s.e_AES)
a.SetDerived(s.has_AuthProc + s.has_CloneProc)
e.Terminate()
put voidP(h.RevisionNumber)
h = VOID
a = VOID
s = VOID
e.Initialize()
put xtra("SecurityHandler").new().New(3).RevisionNumber
""")
    assert done.code == 0 and done.out.splitlines() == ["1", "4"], done
    assert done.err.count("warning") == 1 and ":9: warning" in done.err, done


def test():
    check_permissions()
    check_passwords()
    check_terminate()
