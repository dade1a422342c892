// A proxy for the pages of the converter: its kind, host, port and login. Its cell holds the proxy, which it owns;
// page settings given it keep a copy of what it holds then. Every option is write-only.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

constexpr const char* kInterface[] = {
    "WebProxy",          "Destroy():void",    "#Type:enum Type",     "#Host:STRING",
    "#Port:int",         "#Username:STRING",  "#Password:STRING",    "-e_default:enum Type",
    "-e_none:enum Type", "-e_http:enum Type", "-e_socks5:enum Type",
};

constexpr Property kProperties[] = {
    {"e_default", Constant(VEZ_HTML2PDF_e_default)},
    {"e_none", Constant(VEZ_HTML2PDF_e_none)},
    {"e_http", Constant(VEZ_HTML2PDF_e_http)},
    {"e_socks5", Constant(VEZ_HTML2PDF_e_socks5)},
};

constexpr Assignment kAssignments[] = {
    {"Type", "SetType"},         {"Host", "SetHost"},         {"Port", "SetPort"},
    {"Username", "SetUsername"}, {"Password", "SetPassword"},
};

constexpr Handler kHandlers[] = {
    {"SetType", Forward<VEZ_HTML2PDF_ProxySetType>},
    {"SetHost", Forward<VEZ_HTML2PDF_ProxySetHost>},
    {"SetPort", Forward<VEZ_HTML2PDF_ProxySetPort>},
    {"SetUsername", Forward<VEZ_HTML2PDF_ProxySetUsername>},
    {"SetPassword", Forward<VEZ_HTML2PDF_ProxySetPassword>},
    {"Destroy", DestroyHeld<VEZ_HTML2PDF_Proxy, VEZ_HTML2PDF_ProxyDestroy>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "WebProxy",
    .id = ids::kWebProxy,
    .registration_id = "78A7E1D7-88EC-4928-B18E-BA413AB559CC",
    .contract = TakeOver<VEZ_HTML2PDF_Proxy, VEZ_HTML2PDF_ProxyCreate, VEZ_HTML2PDF_ProxyDestroy>(),
    .interface = kInterface,
    .properties = kProperties,
    .assignments = kAssignments,
    .handlers = kHandlers,
};

}  // namespace quire::frame
