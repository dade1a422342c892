/* Documents at the level of their objects, object sets, and the security handlers that encrypt documents.
 *
 * A `VEZ_SDFDoc` is the same handle as the `VEZ_PDFDoc` of the same document. An encrypted document that no
 * password has opened answers whether it is encrypted and locked, and nothing of its content. */
#ifndef VEZ_SDF_H
#define VEZ_SDF_H

#include "vez/core.h"
#include "vez/filters.h"

VEZ_BEGIN_DECLS

VEZ_DECLARE_HANDLE(VEZ_ObjSet);
VEZ_DECLARE_HANDLE(VEZ_SecurityHandler);

/* Permissions that a security handler grants. */
enum {
  VEZ_e_owner = 1,
  VEZ_e_doc_open,
  VEZ_e_doc_modify,
  VEZ_e_print,
  VEZ_e_print_high,
  VEZ_e_extract_content,
  VEZ_e_mod_annot,
  VEZ_e_fill_forms,
  VEZ_e_access_support,
  VEZ_e_assemble_doc,
};

/* Encryption algorithms. */
enum { VEZ_e_RC4_40 = 1, VEZ_e_RC4_128, VEZ_e_AES };

/* The operations that a derived security handler may answer in place of the base ones: bits of a mask. */
enum {
  VEZ_has_CloneProc = 0x01,
  VEZ_has_AuthProc = 0x02,
  VEZ_has_AuthFailedProc = 0x04,
  VEZ_has_GetAuthDataProc = 0x08,
  VEZ_has_EditSecurDataProc = 0x10,
  VEZ_has_FillEncDictProc = 0x20,
};

/* Documents. */

VEZ_API VEZ_Status VEZ_SDFDocCreateFromFileUString(VEZ_UString path, VEZ_SDFDoc* out);
/* Reads a document from a filter, which the library takes over: it destroys it, also when it fails. */
VEZ_API VEZ_Status VEZ_SDFDocCreateFromFilter(VEZ_Filter filter, VEZ_SDFDoc* out);
VEZ_API VEZ_Status VEZ_SDFDocDestroy(VEZ_SDFDoc doc);
VEZ_API VEZ_Status VEZ_SDFDocIsEncrypted(VEZ_SDFDoc doc, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_SDFDocIsModified(VEZ_SDFDoc doc, VEZ_Bool* out);
/* Whether the next save must be whole: the document was repaired, or its security changed. */
VEZ_API VEZ_Status VEZ_SDFDocIsFullSaveRequired(VEZ_SDFDoc doc, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_SDFDocGetTrailer(VEZ_SDFDoc doc, VEZ_Obj* out);
/* One more than the highest object number. */
VEZ_API VEZ_Status VEZ_SDFDocXRefSize(VEZ_SDFDoc doc, int32_t* out);
/* "%PDF-1.7", say; what the next save writes unless it is given a header of its own. Valid until the next call. */
VEZ_API VEZ_Status VEZ_SDFDocGetHeader(VEZ_SDFDoc doc, const char** out);
VEZ_API VEZ_Status VEZ_SDFDocGetFileName(VEZ_SDFDoc doc, VEZ_UString* out);
VEZ_API VEZ_Status VEZ_SDFDocIsLinearized(VEZ_SDFDoc doc, VEZ_Bool* out);
/* The linearisation dictionary, and the hint stream that it names; null objects when it is not linearised. */
VEZ_API VEZ_Status VEZ_SDFDocGetLinearizationDict(VEZ_SDFDoc doc, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_SDFDocGetHintStream(VEZ_SDFDoc doc, VEZ_Obj* out);

VEZ_API VEZ_Status VEZ_SDFDocCreateIndirectName(VEZ_SDFDoc doc, const char* name, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_SDFDocCreateIndirectArray(VEZ_SDFDoc doc, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_SDFDocCreateIndirectBool(VEZ_SDFDoc doc, VEZ_Bool value, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_SDFDocCreateIndirectDict(VEZ_SDFDoc doc, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_SDFDocCreateIndirectNull(VEZ_SDFDoc doc, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_SDFDocCreateIndirectNumber(VEZ_SDFDoc doc, double value, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_SDFDocCreateIndirectStringFromUString(VEZ_SDFDoc doc, VEZ_UString text, VEZ_Obj* out);
/* A new indirect stream of what `reader` has left, encoded by `chain` (or stored as it is, for the null filter):
 * the bytes are written through the chain's encoders into the memory filter at its end, and the stream names the
 * filters that decode them. The library takes `chain` over and destroys it, also when it fails. */
VEZ_API VEZ_Status VEZ_SDFDocCreateIndirectStreamFromFilter(VEZ_SDFDoc doc, VEZ_FilterReader reader, VEZ_Filter chain,
                                                            VEZ_Obj* out);
/* The object of that number; fails when the document has none such. */
VEZ_API VEZ_Status VEZ_SDFDocGetObj(VEZ_SDFDoc doc, uint32_t number, VEZ_Obj* out);
/* A copy in this document of an object of another; a deep copy brings what it refers to along, once each. */
VEZ_API VEZ_Status VEZ_SDFDocImportObj(VEZ_SDFDoc doc, VEZ_Obj obj, VEZ_Bool deep_copy, VEZ_Obj* out);
/* Forgets which objects an import has already copied. */
VEZ_API VEZ_Status VEZ_SDFDocClearMarks(VEZ_SDFDoc doc);
/* Gives two objects each other's numbers: what referred to one refers to the other. */
VEZ_API VEZ_Status VEZ_SDFDocSwap(VEZ_SDFDoc doc, uint32_t number1, uint32_t number2);

/* Opens an encrypted document with the empty password; answers whether that opened it. */
VEZ_API VEZ_Status VEZ_SDFDocInitSecurityHandler(VEZ_SDFDoc doc, void* custom_data, VEZ_Bool* out);
/* `length` 0 reads `password` to its end. */
VEZ_API VEZ_Status VEZ_SDFDocInitStdSecurityHandler(VEZ_SDFDoc doc, const char* password, int32_t length,
                                                    VEZ_Bool* out);
/* The document's handler, which it owns: its own, made from its encryption, or the one last given. */
VEZ_API VEZ_Status VEZ_SDFDocGetSecurityHandler(VEZ_SDFDoc doc, VEZ_SecurityHandler* out);
/* The document takes `handler` over; the next save encrypts with it. */
VEZ_API VEZ_Status VEZ_SDFDocSetSecurityHandler(VEZ_SDFDoc doc, VEZ_SecurityHandler handler);
/* The next save writes the document unencrypted. */
VEZ_API VEZ_Status VEZ_SDFDocRemoveSecurity(VEZ_SDFDoc doc);

/* A progress monitor, not called yet. */
typedef void VEZ_ProgressMonitor(void* context, int32_t percent);
/* Writes beside `path` and renames into place: a failure leaves the old file whole, and a flag that cannot be
 * honoured for this document fails the save with its reason. `VEZ_e_incremental` appends to the file that the
 * document was read from; `VEZ_e_remove_unused` drops unused objects without renumbering the others;
 * `VEZ_e_linearized` writes for reading page by page; `VEZ_e_hex_strings` writes strings in hexadecimal;
 * `VEZ_e_omit_xref` is refused. `header` ("%PDF-1.4", say), when not empty, is the header written. Objects and
 * pages name the same things after any save. */
VEZ_API VEZ_Status VEZ_SDFDocSave(VEZ_SDFDoc doc, VEZ_UString path, uint32_t flags, VEZ_ProgressMonitor* progress,
                                  const char* header);

VEZ_API VEZ_Status VEZ_SDFDocEnableDiskCaching(VEZ_SDFDoc doc, VEZ_Bool enable);
/* The document's lock, which counts: as many `Unlock`s as `Lock`s free it. */
VEZ_API VEZ_Status VEZ_SDFDocLock(VEZ_SDFDoc doc);
VEZ_API VEZ_Status VEZ_SDFDocTimedLock(VEZ_SDFDoc doc, int32_t milliseconds, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_SDFDocUnlock(VEZ_SDFDoc doc); /* fails when it is not locked */
VEZ_API VEZ_Status VEZ_SDFDocIsLocked(VEZ_SDFDoc doc, VEZ_Bool* out);

/* Object sets: objects that belong to no document. Destroying a set ends its objects. */

VEZ_API VEZ_Status VEZ_ObjSetCreate(VEZ_ObjSet* out);
VEZ_API VEZ_Status VEZ_ObjSetDestroy(VEZ_ObjSet set);
VEZ_API VEZ_Status VEZ_ObjSetCreateName(VEZ_ObjSet set, const char* name, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_ObjSetCreateArray(VEZ_ObjSet set, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_ObjSetCreateBool(VEZ_ObjSet set, VEZ_Bool value, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_ObjSetCreateDict(VEZ_ObjSet set, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_ObjSetCreateNull(VEZ_ObjSet set, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_ObjSetCreateNumber(VEZ_ObjSet set, double value, VEZ_Obj* out);
VEZ_API VEZ_Status VEZ_ObjSetCreateString(VEZ_ObjSet set, VEZ_UString text, VEZ_Obj* out);

/* Security handlers: the standard handler's passwords, permissions and algorithm. */

/* The default: RC4 with a 128-bit key, every permission granted, no passwords. */
VEZ_API VEZ_Status VEZ_SecurityHandlerCreateDefault(VEZ_SecurityHandler* out);
VEZ_API VEZ_Status VEZ_SecurityHandlerCreate(int32_t algorithm, VEZ_SecurityHandler* out);
/* `name` "Standard" (or empty); `key_length` in bits, 40 to 128; `encryption_code` the /V of the encryption
 * dictionary: 1 or 2 for RC4, 4 for AES. */
VEZ_API VEZ_Status VEZ_SecurityHandlerCreateFromEncCode(const char* name, int32_t key_length, int32_t encryption_code,
                                                        VEZ_SecurityHandler* out);
/* A copy of the settings, with no derived object. */
VEZ_API VEZ_Status VEZ_SecurityHandlerClone(VEZ_SecurityHandler handler, VEZ_SecurityHandler* out);
/* Ends the handler, and calls the destroy callback of its derived object, if any. */
VEZ_API VEZ_Status VEZ_SecurityHandlerDestroy(VEZ_SecurityHandler handler);

VEZ_API VEZ_Status VEZ_SecurityHandlerGetPermission(VEZ_SecurityHandler handler, int32_t permission, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_SecurityHandlerSetPermission(VEZ_SecurityHandler handler, int32_t permission, VEZ_Bool value);
VEZ_API VEZ_Status VEZ_SecurityHandlerGetKeyLength(VEZ_SecurityHandler handler, int32_t* out); /* in bytes */
/* The /V of its encryption dictionary: 1, 2 or 4. */
VEZ_API VEZ_Status VEZ_SecurityHandlerGetEncryptionAlgorithmID(VEZ_SecurityHandler handler, int32_t* out);
VEZ_API VEZ_Status VEZ_SecurityHandlerGetHandlerDocName(VEZ_SecurityHandler handler, const char** out);
VEZ_API VEZ_Status VEZ_SecurityHandlerIsModified(VEZ_SecurityHandler handler, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_SecurityHandlerSetModified(VEZ_SecurityHandler handler, VEZ_Bool value);
/* Texts valid until the handler changes or goes. */
VEZ_API VEZ_Status VEZ_SecurityHandlerGetUserPassword(VEZ_SecurityHandler handler, const char** out);
VEZ_API VEZ_Status VEZ_SecurityHandlerGetUserPasswordSize(VEZ_SecurityHandler handler, int32_t* out);
VEZ_API VEZ_Status VEZ_SecurityHandlerGetMasterPassword(VEZ_SecurityHandler handler, const char** out);
VEZ_API VEZ_Status VEZ_SecurityHandlerGetMasterPasswordSize(VEZ_SecurityHandler handler, int32_t* out);
VEZ_API VEZ_Status VEZ_SecurityHandlerChangeUserPassword(VEZ_SecurityHandler handler, const char* password);
VEZ_API VEZ_Status VEZ_SecurityHandlerChangeMasterPassword(VEZ_SecurityHandler handler, const char* password);
/* The password that opened the document. */
VEZ_API VEZ_Status VEZ_SecurityHandlerInitPassword(VEZ_SecurityHandler handler, const char* password);
/* 2 to 4: 2 for 40-bit RC4, 3 for longer keys, 4 for AES. */
VEZ_API VEZ_Status VEZ_SecurityHandlerGetRevisionNumber(VEZ_SecurityHandler handler, int32_t* out);
VEZ_API VEZ_Status VEZ_SecurityHandlerChangeRevisionNumber(VEZ_SecurityHandler handler, int32_t revision);
VEZ_API VEZ_Status VEZ_SecurityHandlerSetEncryptMetadata(VEZ_SecurityHandler handler, VEZ_Bool value);
VEZ_API VEZ_Status VEZ_SecurityHandlerIsUserPasswordRequired(VEZ_SecurityHandler handler, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_SecurityHandlerIsMasterPasswordRequired(VEZ_SecurityHandler handler, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_SecurityHandlerIsRC4(VEZ_SecurityHandler handler, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_SecurityHandlerIsAES(VEZ_SecurityHandler handler, VEZ_Bool* out);
/* Whether a stream or string is encrypted with AES: its own crypt filter, else the handler's algorithm. */
VEZ_API VEZ_Status VEZ_SecurityHandlerIsAESObj(VEZ_SecurityHandler handler, VEZ_Obj obj, VEZ_Bool* out);

/* The base operations: what the standard handler itself answers. */
VEZ_API VEZ_Status VEZ_SecurityHandlerAuthorize(VEZ_SecurityHandler handler, int32_t permission, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_SecurityHandlerGetAuthorizationData(VEZ_SecurityHandler handler, int32_t permission,
                                                           VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_SecurityHandlerEditSecurityData(VEZ_SecurityHandler handler, VEZ_SDFDoc doc, VEZ_Bool* out);
/* A new encryption dictionary in `doc` for the handler's settings. */
VEZ_API VEZ_Status VEZ_SecurityHandlerFillEncryptDict(VEZ_SecurityHandler handler, VEZ_SDFDoc doc, VEZ_Obj* out);

/* A derived object: the caller's, named by an address, with callbacks that answer in place of the base operations.
 * The handler calls `destroy` once, when it ends or another derived object replaces this one. */
typedef void VEZ_SecurityDestroyProc(void* derived);
typedef void* VEZ_SecurityCloneProc(void* derived, VEZ_SecurityHandler base);
typedef VEZ_Bool VEZ_SecurityAuthProc(void* derived, int32_t permission);
typedef void VEZ_SecurityAuthFailedProc(void* derived);
typedef VEZ_Bool VEZ_SecurityEditProc(void* derived, VEZ_SDFDoc doc);
typedef VEZ_Obj VEZ_SecurityFillEncryptDictProc(void* derived, VEZ_SDFDoc doc);
/* A null `derived` unregisters without calling `destroy`. */
VEZ_API VEZ_Status VEZ_SecurityHandlerSetDerived(VEZ_SecurityHandler handler, void* derived,
                                                 VEZ_SecurityDestroyProc* destroy, VEZ_SecurityCloneProc* clone,
                                                 VEZ_SecurityAuthProc* authorize,
                                                 VEZ_SecurityAuthFailedProc* authorize_failed,
                                                 VEZ_SecurityAuthProc* get_authorization_data,
                                                 VEZ_SecurityEditProc* edit_security_data,
                                                 VEZ_SecurityFillEncryptDictProc* fill_encrypt_dict);
/* The derived object and the mask of the callbacks that it gave; null and 0 when none is registered. */
VEZ_API VEZ_Status VEZ_SecurityHandlerGetDerived(VEZ_SecurityHandler handler, void** derived, uint32_t* mask);

VEZ_END_DECLS

#endif
