/* Web pages and HTML text made into pages of a document by a headless browser, with an outline of their headings
 * and a contents page: the converter, the settings of one page and of its proxy, and those of the contents page.
 *
 * A converter keeps a queue: pages by URL (a local path is read as a file), pages of HTML text, and contents pages,
 * each with a copy of the settings it was given. `VEZ_HTML2PDFConvert` starts one browser, prints the queue in
 * order and appends what it printed to the document; a page that fails under `e_abort` (the default) leaves the
 * document as it was. Such a failure, and a missing browser, are no library failure: the flag answers 0 and the
 * log says why. Passwords appear in no log and no failure, and go only to the origin or the proxy they were set for.
 *
 * Lengths of paper and margins are texts of a number and a unit: mm, cm, in, pt or px (a CSS pixel, 1/96 in); a
 * bare number is in millimetres. */
#ifndef VEZ_HTML_H
#define VEZ_HTML_H

#include "vez/core.h"

VEZ_BEGIN_DECLS

VEZ_DECLARE_HANDLE(VEZ_HTML2PDF);
VEZ_DECLARE_HANDLE(VEZ_HTML2PDF_WebPageSettings);
VEZ_DECLARE_HANDLE(VEZ_HTML2PDF_Proxy);
VEZ_DECLARE_HANDLE(VEZ_HTML2PDF_TOCSettings);

/* What a page that fails to load does to a conversion. */
enum { VEZ_HTML2PDF_e_abort = 0, VEZ_HTML2PDF_e_skip = 1, VEZ_HTML2PDF_e_ignore = 2 };
/* Kinds of proxy: the system's (none here), none, HTTP, SOCKS 5. */
enum { VEZ_HTML2PDF_e_default = 0, VEZ_HTML2PDF_e_none = 1, VEZ_HTML2PDF_e_http = 2, VEZ_HTML2PDF_e_socks5 = 3 };

/* A converter: letter paper, portrait, margins of 10 mm, compressed, an outline of depth 4, quiet. */
VEZ_API VEZ_Status VEZ_HTML2PDFCreate(VEZ_HTML2PDF* out);
VEZ_API VEZ_Status VEZ_HTML2PDFDestroy(VEZ_HTML2PDF converter);

/* Appends a page to the queue, with a copy of `settings` as they are now (the defaults of new settings without). */
VEZ_API VEZ_Status VEZ_HTML2PDFInsertFromUrl(VEZ_HTML2PDF converter, VEZ_UString url);
VEZ_API VEZ_Status VEZ_HTML2PDFInsertFromUrl2(VEZ_HTML2PDF converter, VEZ_UString url,
                                              VEZ_HTML2PDF_WebPageSettings settings);
VEZ_API VEZ_Status VEZ_HTML2PDFInsertFromHtmlString(VEZ_HTML2PDF converter, VEZ_UString html);
VEZ_API VEZ_Status VEZ_HTML2PDFInsertFromHtmlString2(VEZ_HTML2PDF converter, VEZ_UString html,
                                                     VEZ_HTML2PDF_WebPageSettings settings);
/* A contents page at this place of the queue: the headings of every page of the queue that is in the outline, with
 * the numbers of the pages they are on in the document. */
VEZ_API VEZ_Status VEZ_HTML2PDFInsertTOC(VEZ_HTML2PDF converter);
VEZ_API VEZ_Status VEZ_HTML2PDFInsertTOC2(VEZ_HTML2PDF converter, VEZ_HTML2PDF_TOCSettings settings);

/* Prints the queue and appends its pages to `doc`; `*converted` is 1 when it did, else 0 with the reason in the
 * log. The queue stays, for another conversion. */
VEZ_API VEZ_Status VEZ_HTML2PDFConvert(VEZ_HTML2PDF converter, VEZ_PDFDoc doc, VEZ_Bool* converted);
/* One page with a converter of its own, of the defaults. */
VEZ_API VEZ_Status VEZ_HTML2PDFStaticConvert(VEZ_PDFDoc doc, VEZ_UString url, VEZ_Bool* converted);
VEZ_API VEZ_Status VEZ_HTML2PDFStaticConvert2(VEZ_PDFDoc doc, VEZ_UString url, VEZ_HTML2PDF_WebPageSettings settings,
                                              VEZ_Bool* converted);

/* What the last conversion did, a line for each step; the empty string before the first. */
VEZ_API VEZ_Status VEZ_HTML2PDFGetLog(VEZ_HTML2PDF converter, VEZ_UString* out);
/* The HTTP status of the last page that failed in the last conversion, else of its last page; 0 when none came. */
VEZ_API VEZ_Status VEZ_HTML2PDFGetHttpErrorCode(VEZ_HTML2PDF converter, int32_t* out);

/* The images of the pages are re-encoded as JPEG of this quality, 1 to 100, when they are downsampled. */
VEZ_API VEZ_Status VEZ_HTML2PDFSetImageQuality(VEZ_HTML2PDF converter, int32_t quality);
/* Images above this resolution in dots per inch, as placed on the page, are downsampled to it; 0: none are. */
VEZ_API VEZ_Status VEZ_HTML2PDFSetImageDPI(VEZ_HTML2PDF converter, int32_t dpi);
/* Kept; a browser prints text and shapes as vectors, at no resolution. 1 to 2400. */
VEZ_API VEZ_Status VEZ_HTML2PDFSetDPI(VEZ_HTML2PDF converter, int32_t dpi);
/* Off: the streams of the appended pages are stored uncompressed, and so saved. */
VEZ_API VEZ_Status VEZ_HTML2PDFSetPDFCompression(VEZ_HTML2PDF converter, VEZ_Bool compress);
VEZ_API VEZ_Status VEZ_HTML2PDFSetLandscape(VEZ_HTML2PDF converter, VEZ_Bool landscape);
/* Not quiet: each line of the log is also written to standard error as it is made. */
VEZ_API VEZ_Status VEZ_HTML2PDFSetQuiet(VEZ_HTML2PDF converter, VEZ_Bool quiet);
/* For every converter: the browser to start, a program or the folder that holds it; empty: one found on the path
 * or where browsers install. */
VEZ_API VEZ_Status VEZ_HTML2PDFSetModulePath(VEZ_UString path);
/* A paper size by its number in the printer mode's list: 0 is the custom size last set by width and height. */
VEZ_API VEZ_Status VEZ_HTML2PDFSetPaperSize(VEZ_HTML2PDF converter, int32_t size);
VEZ_API VEZ_Status VEZ_HTML2PDFSetPaperSize2(VEZ_HTML2PDF converter, VEZ_UString width, VEZ_UString height);
VEZ_API VEZ_Status VEZ_HTML2PDFSetMargins(VEZ_HTML2PDF converter, VEZ_UString top, VEZ_UString bottom, VEZ_UString left,
                                          VEZ_UString right);
/* Bookmarks of the headings down to `depth` levels (1 to 6), added to the document's after its own. */
VEZ_API VEZ_Status VEZ_HTML2PDFSetOutline(VEZ_HTML2PDF converter, VEZ_Bool enable, int32_t depth);
/* Each conversion that succeeds writes its outline to this file as XML; empty: none is written. */
VEZ_API VEZ_Status VEZ_HTML2PDFDumpOutline(VEZ_HTML2PDF converter, VEZ_UString path);
/* Cookies are read from this file before the first page and written back, readable by its owner alone, after the
 * last. Empty: none are kept. */
VEZ_API VEZ_Status VEZ_HTML2PDFSetCookieJar(VEZ_HTML2PDF converter, VEZ_UString path);

/* The settings of one page: backgrounds, images, scripts and print media on, the browser's own minimum font size,
 * in the outline, local files blocked, slow scripts stopped, console not logged, `e_abort`, links kept. */
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettingsCreate(VEZ_HTML2PDF_WebPageSettings* out);
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettingsDestroy(VEZ_HTML2PDF_WebPageSettings settings);
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetPrintBackground(VEZ_HTML2PDF_WebPageSettings settings, VEZ_Bool on);
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetLoadImages(VEZ_HTML2PDF_WebPageSettings settings, VEZ_Bool on);
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetAllowJavaScript(VEZ_HTML2PDF_WebPageSettings settings, VEZ_Bool on);
/* Kept: the browser lays out at the paper's width and shrinks nothing. */
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetSmartShrinking(VEZ_HTML2PDF_WebPageSettings settings, VEZ_Bool on);
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetPrintMediaType(VEZ_HTML2PDF_WebPageSettings settings, VEZ_Bool on);
/* Kept: the browser runs no plug-ins. */
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetAllowPlugins(VEZ_HTML2PDF_WebPageSettings settings, VEZ_Bool on);
/* In CSS pixels, 0 to 72; 0: the browser's own. */
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetMinimumFontSize(VEZ_HTML2PDF_WebPageSettings settings, int32_t size);
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetDefaultEncoding(VEZ_HTML2PDF_WebPageSettings settings,
                                                                  VEZ_UString encoding);
/* A path or a URL of a style sheet applied to the page over its own; empty: none. */
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetUserStyleSheet(VEZ_HTML2PDF_WebPageSettings settings,
                                                                 VEZ_UString sheet);
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetIncludeInOutline(VEZ_HTML2PDF_WebPageSettings settings, VEZ_Bool on);
/* The login given to the page's own origin when it asks for one. */
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetUsername(VEZ_HTML2PDF_WebPageSettings settings, VEZ_UString user);
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetPassword(VEZ_HTML2PDF_WebPageSettings settings, VEZ_UString password);
/* Milliseconds to wait after the page has loaded, for its scripts; 0 to 600000. */
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetJavaScriptDelay(VEZ_HTML2PDF_WebPageSettings settings, int32_t delay);
/* 0.1 to 2; 0: 1. */
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetZoom(VEZ_HTML2PDF_WebPageSettings settings, double zoom);
/* Whether a local page may reach other local files. A remote page never reaches one. */
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetBlockLocalFileAccess(VEZ_HTML2PDF_WebPageSettings settings,
                                                                       VEZ_Bool block);
/* Kept: a script that never ends is stopped only by the page's time-out, which fails the page. */
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetStopSlowScripts(VEZ_HTML2PDF_WebPageSettings settings, VEZ_Bool stop);
/* What the page's scripts write to the console goes into the log. */
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetDebugJavaScriptOutput(VEZ_HTML2PDF_WebPageSettings settings,
                                                                        VEZ_Bool on);
/* VEZ_HTML2PDF_e_abort, e_skip (the page is left out) or e_ignore (what the browser printed is kept). */
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetLoadErrorHandling(VEZ_HTML2PDF_WebPageSettings settings,
                                                                    int32_t handling);
/* Off: links to other documents are left out. */
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetExternalLinks(VEZ_HTML2PDF_WebPageSettings settings, VEZ_Bool on);
/* Off: links within the document are left out. */
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetInternalLinks(VEZ_HTML2PDF_WebPageSettings settings, VEZ_Bool on);
/* Kept: a browser prints form controls as they look, not as fields. */
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettingsSetProduceForms(VEZ_HTML2PDF_WebPageSettings settings, VEZ_Bool on);
/* The settings keep a copy of the proxy's settings as they are now; the proxy stays its owner's. */
VEZ_API VEZ_Status VEZ_HTML2PDF_WebPageSettings_SetProxy(VEZ_HTML2PDF_WebPageSettings settings,
                                                         VEZ_HTML2PDF_Proxy proxy);

/* A proxy of the system's kind (none here), no host, port 0, no login. */
VEZ_API VEZ_Status VEZ_HTML2PDF_ProxyCreate(VEZ_HTML2PDF_Proxy* out);
VEZ_API VEZ_Status VEZ_HTML2PDF_ProxyDestroy(VEZ_HTML2PDF_Proxy proxy);
/* VEZ_HTML2PDF_e_default, e_none, e_http or e_socks5. */
VEZ_API VEZ_Status VEZ_HTML2PDF_ProxySetType(VEZ_HTML2PDF_Proxy proxy, int32_t type);
/* A host name or address, without a scheme or a port. */
VEZ_API VEZ_Status VEZ_HTML2PDF_ProxySetHost(VEZ_HTML2PDF_Proxy proxy, VEZ_UString host);
/* 0 to 65535; 0 leaves the kind's own. */
VEZ_API VEZ_Status VEZ_HTML2PDF_ProxySetPort(VEZ_HTML2PDF_Proxy proxy, int32_t port);
VEZ_API VEZ_Status VEZ_HTML2PDF_ProxySetUsername(VEZ_HTML2PDF_Proxy proxy, VEZ_UString user);
VEZ_API VEZ_Status VEZ_HTML2PDF_ProxySetPassword(VEZ_HTML2PDF_Proxy proxy, VEZ_UString password);

/* The settings of a contents page: caption "Table of Contents", dotted lines, links, 12 points of indentation a
 * level, and each level's text 0.9 times the size of the one above. */
VEZ_API VEZ_Status VEZ_HTML2PDF_TOCSettingsCreate(VEZ_HTML2PDF_TOCSettings* out);
VEZ_API VEZ_Status VEZ_HTML2PDF_TOCSettingsDestroy(VEZ_HTML2PDF_TOCSettings settings);
VEZ_API VEZ_Status VEZ_HTML2PDF_TOCSettingsSetDottedLines(VEZ_HTML2PDF_TOCSettings settings, VEZ_Bool on);
/* Each line links to the page of its heading. */
VEZ_API VEZ_Status VEZ_HTML2PDF_TOCSettingsSetLinks(VEZ_HTML2PDF_TOCSettings settings, VEZ_Bool on);
VEZ_API VEZ_Status VEZ_HTML2PDF_TOCSettingsSetCaptionText(VEZ_HTML2PDF_TOCSettings settings, VEZ_UString caption);
/* In points a level, 0 to 200. */
VEZ_API VEZ_Status VEZ_HTML2PDF_TOCSettingsSetLevelIndentation(VEZ_HTML2PDF_TOCSettings settings, int32_t points);
/* The factor, above 0 and at most 1, by which each level's text is smaller than the one above; 0: 1. */
VEZ_API VEZ_Status VEZ_HTML2PDF_TOCSettingsSetTextSizeShrink(VEZ_HTML2PDF_TOCSettings settings, double shrink);
/* Kept: the contents page is laid out by the converter, and no style sheet of XSL is applied. */
VEZ_API VEZ_Status VEZ_HTML2PDF_TOCSettingsSetXsl(VEZ_HTML2PDF_TOCSettings settings, VEZ_UString xsl);

VEZ_END_DECLS

#endif
