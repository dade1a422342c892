/* The narrow encoding, "char" to libiconv: on Windows, the ANSI code page of the process. */
#include <windows.h>

#include <stdio.h>

#include "localcharset.h"

const char* locale_charset(void) {
  static char name[16];
  const UINT code_page = GetACP();
  if (code_page == CP_UTF8) return "UTF-8";
  snprintf(name, sizeof name, "CP%u", code_page);
  return name;
}
