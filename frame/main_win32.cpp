#include <windows.h>

namespace {
HMODULE module_handle = nullptr;  // Kept, as every plug-in keeps it; nothing reads it.
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD, LPVOID) {
  module_handle = instance;
  return TRUE;
}
