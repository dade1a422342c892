// The settings of a proxy: its kind, host, port and login.
#include "engine/core/strings.h"
#include "engine/core/trap.h"
#include "engine/html/settings.h"

using namespace quire::engine;
using namespace quire::engine::html;
using namespace quire::engine::html::records;

// Makes and destroys a proxy's handle and fills in the record behind it, one field at a time. The
// fields are set in no fixed order and are not compared with each other here: the host, for
// example, is checked without a look at the type or the port.
VEZ_Status VEZ_HTML2PDF_ProxyCreate(VEZ_HTML2PDF_Proxy* out) {
  return Create<VEZ_HTML2PDF_Proxy, ProxyEntity>(__func__, out);
}

VEZ_Status VEZ_HTML2PDF_ProxyDestroy(VEZ_HTML2PDF_Proxy proxy) { return Destroy(__func__, proxy); }

VEZ_Status VEZ_HTML2PDF_ProxySetType(VEZ_HTML2PDF_Proxy proxy, int32_t type) {
  return Set(__func__, proxy, [&](ProxyEntity& held) {
    // Both ends are valid types. The throw comes before the assignment, so a refused number leaves
    // the earlier type in place.
    if (type < VEZ_HTML2PDF_e_default || type > VEZ_HTML2PDF_e_socks5) {
      throw Failure("there is no proxy type " + std::to_string(type) + ": 0 to 3 are");
    }
    held.proxy.type = type;
  });
}

VEZ_Status VEZ_HTML2PDF_ProxySetHost(VEZ_HTML2PDF_Proxy proxy, VEZ_UString host) {
  return Set(__func__, proxy, [&](ProxyEntity& held) {
    std::string name = Utf8(TextOf(host));
    // An empty name skips the test and is stored, which is how a host set earlier is cleared.
    if (!name.empty() && !IsHostName(name))
      throw Failure("the proxy host '" + name + "' is not a host name or address");
    held.proxy.host = std::move(name);
  });
}

VEZ_Status VEZ_HTML2PDF_ProxySetPort(VEZ_HTML2PDF_Proxy proxy, int32_t port) {
  return Set(__func__, proxy, [&](ProxyEntity& held) { held.proxy.port = Within(port, 0, 65535, "the port"); });
}

VEZ_Status VEZ_HTML2PDF_ProxySetUsername(VEZ_HTML2PDF_Proxy proxy, VEZ_UString user) {
  return Set(__func__, proxy, [&](ProxyEntity& held) { held.proxy.login.user = Utf8(TextOf(user)); });
}

VEZ_Status VEZ_HTML2PDF_ProxySetPassword(VEZ_HTML2PDF_Proxy proxy, VEZ_UString password) {
  return Set(__func__, proxy, [&](ProxyEntity& held) { held.proxy.login.password = Utf8(TextOf(password)); });
}
