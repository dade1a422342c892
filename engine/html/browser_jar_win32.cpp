// The cookie jar's file on Windows: a regular file, written with rights for its owner alone.
#include <windows.h>

#include <sddl.h>

#include "engine/html/browser_cookies.h"

namespace quire::engine::html {

bool CheckJar(const std::filesystem::path& jar) {
  std::error_code error;
  auto status = std::filesystem::symlink_status(jar, error);
  // A missing file may set `error` too, so this test comes first: having no jar yet is no failure.
  if (status.type() == std::filesystem::file_type::not_found) return false;
  if (error) throw Failure("cannot read the cookie jar " + jar.string() + ": " + error.message());
  if (status.type() != std::filesystem::file_type::regular)
    throw Failure("the cookie jar " + jar.string() + " is not a regular file");
  return true;
}

void WritePrivateFile(const std::filesystem::path& target, const std::string& bytes) {
  CheckJar(target);
  std::filesystem::path temporary = target;
  temporary += L"." + std::to_wstring(GetCurrentProcessId()) + L".part";
  // Full rights for the file's owner, and nothing inherited for anyone else.
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;FA;;;OW)", SDDL_REVISION_1, &descriptor, nullptr))
    throw Failure("cannot write '" + target.string() + "': no private rights");
  SECURITY_ATTRIBUTES rights{sizeof(SECURITY_ATTRIBUTES), descriptor, FALSE};
  // The rights count only for a file that this call makes, so CREATE_NEW fails where the name is
  // taken instead of opening a file that keeps its own rights.
  HANDLE file =
      CreateFileW(temporary.wstring().c_str(), GENERIC_WRITE, 0, &rights, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  // `rights` points to the descriptor, which therefore has to last until CreateFileW has returned.
  LocalFree(descriptor);
  if (file == INVALID_HANDLE_VALUE) throw Failure("cannot write '" + target.string() + "'");
  DWORD written = 0;
  // A size over 32 bits is cut by the cast, 4294967297 to 1; `written` then differs from the full
  // size, and the file does not count as whole.
  bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
               written == bytes.size() && FlushFileBuffers(file);
  // The file was opened without sharing, so it must be closed before it can be moved or deleted by
  // name.
  CloseHandle(file);
  if (!whole || !MoveFileExW(temporary.wstring().c_str(), target.wstring().c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temporary.wstring().c_str());
    throw Failure("cannot write '" + target.string() + "'");
  }
}

}  // namespace quire::engine::html
