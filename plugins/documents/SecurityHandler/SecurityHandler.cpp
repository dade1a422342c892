// A security handler: the passwords, permissions, revision and algorithm with which a document is encrypted. Its
// record owns its library handler until `SetDerived` registers the record with it; `SetData` clones.
#include <new>

#include "frame/contracts.h"
#include "plugins/binding.h"
#include "plugins/documents/SecurityHandler/handler_record.h"

namespace quire::plugins {
namespace {

using namespace frame;
using Record = vez::SDF::SecurityHandler;

/// A library call on the record's handler, as a call on the record.
template <auto function>
struct OnHandler;
template <typename... Rest, VEZ_Status (*function)(VEZ_SecurityHandler, Rest...)>
struct OnHandler<function> {
  static VEZ_Status Call(const Record* record, Rest... rest) { return function(record->handle, rest...); }
};

template <auto function>
constexpr auto Of = OnHandler<function>::Call;

Record& This(const Call& call) { return call.wrapped<Record>(); }

/// A text that the handler answers, from "char"; the empty text when it gives none.
template <VEZ_Status (*function)(VEZ_SecurityHandler, const char**)>
void Text(Call& call) {
  const char* text = vez::Ask(function, This(call).handle);
  call.AnswerNarrow(text ? text : "");
}

void MakeDefault(ScriptObject& object) {
  try {
    object.wrapped = new (std::nothrow) Record();
  } catch (const vez::Common::Exception&) {
    // It holds nothing then.
  }
}

void EndHeld(ScriptObject& object) {
  Record::End(static_cast<Record*>(object.wrapped));
  object.wrapped = nullptr;
}

moa::Result CloneGiven(ScriptObject& object, void* data) {
  Record* fresh = nullptr;
  try {
    fresh = Record::CopyOf(*static_cast<const Record*>(data));
  } catch (const vez::Common::Exception&) {
    return moa::kFailed;
  }
  EndHeld(object);
  object.wrapped = fresh;
  return moa::kOk;
}

/// Hands a temporary record that owns `handle` to a new object, and ends it.
void HandTemporary(Call& call, VEZ_SecurityHandler handle) {
  const Record temporary(handle, true, 0);
  call.Hand(ids::kSecurityHandler, &temporary);
}

/// An algorithm, another handler, or a name with a key length and an encryption code; else the default handler.
void New(Call& call) {
  if (call.Is(1, moa::ValueType::kInteger)) {
    return HandTemporary(call, vez::Ask(VEZ_SecurityHandlerCreate, call.Integer(1)));
  }
  if (call.IsA(1, ids::kSecurityHandler)) return call.Hand(ids::kSecurityHandler, call.Pointer(1));
  if (call.Is(1, moa::ValueType::kString)) {
    return HandTemporary(
        call, vez::Ask(VEZ_SecurityHandlerCreateFromEncCode, call.Narrow(1).c_str(), call.Integer(2), call.Integer(3)));
  }
  call.HandNew(ids::kSecurityHandler);
}

void IsAES(Call& call) {
  if (!call.has(1)) return call.AnswerBool(vez::Ask(VEZ_SecurityHandlerIsAES, This(call).handle));
  call.AnswerBool(vez::Ask(VEZ_SecurityHandlerIsAESObj, This(call).handle, call.HandleAt<VEZ_Obj>(1)));
}

void AuthorizeFailed(Call& call) { This(call).AuthorizeFailed(); }
void Authorize(Call& call) { call.AnswerBool(This(call).Authorize(call.Integer(1))); }
void GetAuthorizationData(Call& call) { call.AnswerBool(This(call).GetAuthorizationData(call.Integer(1))); }
void EditSecurityData(Call& call) { call.AnswerBool(This(call).EditSecurityData(call.HandleAt<VEZ_SDFDoc>(1))); }

void FillEncryptDict(Call& call) {
  const VEZ_Obj dict = This(call).FillEncryptDict(call.HandleAt<VEZ_SDFDoc>(1));
  call.Hand(ids::kSDFObj, &dict);
}

/// The record's copy goes to a new object, which clones it in turn; the copy then ends.
void Clone(Call& call) {
  const VEZ_SecurityHandler base = call.HandleAt<VEZ_SecurityHandler>(1);
  Record* copy = This(call).Clone(base);
  try {
    call.Hand(ids::kSecurityHandler, copy);
  } catch (...) {
    Record::End(copy);
    throw;
  }
  Record::End(copy);
}

void SetDerived(Call& call) { This(call).SetDerived(static_cast<std::uint32_t>(call.Integer(1))); }

/// The derived record registered with this handler, handed to an object made before the library is asked; VOID
/// when there is none.
void Derived(Call& call) {
  struct NoneRegistered {};
  try {
    call.HandMade(ids::kSecurityHandler, [&] {
      void* derived = nullptr;
      std::uint32_t mask = 0;
      vez::Do(VEZ_SecurityHandlerGetDerived, This(call).handle, &derived, &mask);
      if (!derived) throw NoneRegistered{};
      return derived;
    });
  } catch (const NoneRegistered&) {
    // The object made for it has gone again; the result stays VOID.
  }
}

constexpr const char* kInterface[] = {
    "SecurityHandler",
    "New():SecurityHandler",
    "New(name:STRING, key_len:int, enc_code:int):SecurityHandler",
    "New(crypt_type:enum AlgorithmType):SecurityHandler",
    "New(c:SecurityHandler):SecurityHandler",
    "ChangeUserPassword(password:STRING):void",
    "ChangeMasterPassword(password:STRING):void",
    "SetPermission(perm:enum Permission, value:bool):void",
    "ChangeRevisionNumber(rev_num:int):void",
    "IsAES():bool",
    "IsAES(obj:SDFObj):bool",
    "AuthorizeFailed():void",
    "Authorize(p:enum Permission):bool",
    "GetAuthorizationData(p:enum Permission):bool",
    "EditSecurityData( doc:SDFDoc):bool",
    "FillEncryptDict(doc:SDFDoc):SDFObj",
    "Clone(base:VEZ_SecurityHandler):SecurityHandler",
    "InitPassword(password:STRING):void",
    "SetDerived(overloaded_funct:uint):void",
    "-Permission[p:enum Permission]:bool",
    "-KeyLength:int",
    "-EncryptionAlgorithmID:int",
    "-HandlerDocName:STRING",
    "-IsModified:bool",
    "#Modified:bool",
    "-UserPassword:STRING",
    "-UserPasswordSize:int",
    "-MasterPassword:STRING",
    "-MasterPasswordSize:int",
    "#EncryptMetadata:bool",
    "-RevisionNumber:int",
    "-IsUserPasswordRequired:bool",
    "-IsMasterPasswordRequired:boolr",
    "-IsRC4:bool",
    "-Derived:SecurityHandler",
    "-e_owner:enum Permission",
    "-e_doc_open:enum Permission",
    "-e_doc_modify:enum Permission",
    "-e_print:enum Permission",
    "-e_print_high:enum Permission",
    "-e_extract_content:enum Permission",
    "-e_mod_annot:enum Permission",
    "-e_fill_forms:enum Permission",
    "-e_access_support:enum Permission",
    "-e_assemble_doc:enum Permission",
    "-e_RC4_40:enum AlgorithmType",
    "-e_RC4_128:enum AlgorithmType",
    "-e_AES:enum AlgorithmType",
    "-has_CloneProc:enum OverloadedFunction",
    "-has_AuthProc:enum OverloadedFunction",
    "-has_AuthFailedProc:enum OverloadedFunction",
    "-has_GetAuthDataProc:enum OverloadedFunction",
    "-has_EditSecurDataProc:enum OverloadedFunction",
    "-has_FillEncDictProc:enum OverloadedFunction",
};

constexpr Property kProperties[] = {
    {"Permission", ViaHandler("GetPermission")},
    {"KeyLength", Get<Of<VEZ_SecurityHandlerGetKeyLength>>},
    {"EncryptionAlgorithmID", Get<Of<VEZ_SecurityHandlerGetEncryptionAlgorithmID>>},
    {"HandlerDocName", Text<VEZ_SecurityHandlerGetHandlerDocName>},
    {"IsModified", Get<Of<VEZ_SecurityHandlerIsModified>>},
    {"UserPassword", Text<VEZ_SecurityHandlerGetUserPassword>},
    {"UserPasswordSize", Get<Of<VEZ_SecurityHandlerGetUserPasswordSize>>},
    {"MasterPassword", Text<VEZ_SecurityHandlerGetMasterPassword>},
    {"MasterPasswordSize", Get<Of<VEZ_SecurityHandlerGetMasterPasswordSize>>},
    {"RevisionNumber", Get<Of<VEZ_SecurityHandlerGetRevisionNumber>>},
    {"IsUserPasswordRequired", Get<Of<VEZ_SecurityHandlerIsUserPasswordRequired>>},
    {"IsMasterPasswordRequired", Get<Of<VEZ_SecurityHandlerIsMasterPasswordRequired>>},
    {"IsRC4", Get<Of<VEZ_SecurityHandlerIsRC4>>},
    {"Derived", Derived},
    {"e_owner", Constant(VEZ_e_owner)},
    {"e_doc_open", Constant(VEZ_e_doc_open)},
    {"e_doc_modify", Constant(VEZ_e_doc_modify)},
    {"e_print", Constant(VEZ_e_print)},
    {"e_print_high", Constant(VEZ_e_print_high)},
    {"e_extract_content", Constant(VEZ_e_extract_content)},
    {"e_mod_annot", Constant(VEZ_e_mod_annot)},
    {"e_fill_forms", Constant(VEZ_e_fill_forms)},
    {"e_access_support", Constant(VEZ_e_access_support)},
    {"e_assemble_doc", Constant(VEZ_e_assemble_doc)},
    {"e_RC4_40", Constant(VEZ_e_RC4_40)},
    {"e_RC4_128", Constant(VEZ_e_RC4_128)},
    {"e_AES", Constant(VEZ_e_AES)},
    {"has_CloneProc", Constant(VEZ_has_CloneProc)},
    {"has_AuthProc", Constant(VEZ_has_AuthProc)},
    {"has_AuthFailedProc", Constant(VEZ_has_AuthFailedProc)},
    {"has_GetAuthDataProc", Constant(VEZ_has_GetAuthDataProc)},
    {"has_EditSecurDataProc", Constant(VEZ_has_EditSecurDataProc)},
    {"has_FillEncDictProc", Constant(VEZ_has_FillEncDictProc)},
};

constexpr Assignment kAssignments[] = {
    {"Modified", "SetModified"},
    {"EncryptMetadata", "SetEncryptMetadata"},
};

constexpr Handler kHandlers[] = {
    {"New", New},
    {"GetPermission", Forward<Of<VEZ_SecurityHandlerGetPermission>>},
    {"SetModified", Forward<Of<VEZ_SecurityHandlerSetModified>>},
    {"ChangeUserPassword", Forward<Of<VEZ_SecurityHandlerChangeUserPassword>>},
    {"ChangeMasterPassword", Forward<Of<VEZ_SecurityHandlerChangeMasterPassword>>},
    {"SetPermission", Forward<Of<VEZ_SecurityHandlerSetPermission>>},
    {"ChangeRevisionNumber", Forward<Of<VEZ_SecurityHandlerChangeRevisionNumber>>},
    {"SetEncryptMetadata", Forward<Of<VEZ_SecurityHandlerSetEncryptMetadata>>},
    {"IsAES", IsAES},
    {"AuthorizeFailed", AuthorizeFailed},
    {"Authorize", Authorize},
    {"GetAuthorizationData", GetAuthorizationData},
    {"EditSecurityData", EditSecurityData},
    {"FillEncryptDict", FillEncryptDict},
    {"Clone", Clone},
    {"InitPassword", Forward<Of<VEZ_SecurityHandlerInitPassword>>},
    {"SetDerived", SetDerived},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "SecurityHandler",
    .id = ids::kSecurityHandler,
    .registration_id = "9EB5E2DE-FBC4-4200-BCD6-A71BF7387048",
    .contract = {.construct = MakeDefault, .destroy = EndHeld, .set_data = CloneGiven},
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
