// The class identifiers by which plug-ins create and test one another's objects.
#pragma once

#include "moa/types.h"

namespace quire::ids {

// The script classes of the suite.
inline constexpr moa::Id kASCII85Encode = "9D9DB84B-AA8B-4241-B44D-76803A376F2C";
// Plug-ins that are built apart share these values, so each must stay as it is once used. If one
// digit changed, a plug-in built before and one built after would no longer know the class by the
// same identifier. Being constexpr, the constants are fixed at compile time, so static
// initialisers in other files can read them whatever the start-up order.
inline constexpr moa::Id kAction = "2BBAFF2C-8BF4-4995-BFA3-508977970D37";
// Identifiers are compared whole, and the common prefix of the kAnnot names has no counterpart in
// their values. A test against kAnnot does not match kAnnotLink, so code that accepts several of
// these kinds has to test for each identifier.
inline constexpr moa::Id kAnnot = "9B1A6BD8-9C49-4AD1-898B-AE4A1D4172EC";
inline constexpr moa::Id kAnnotCircle = "9A75841C-88A7-44CB-9CD2-AF8410AE216C";
inline constexpr moa::Id kAnnotLink = "89874193-2468-4583-82F7-44FF564A0A80";
inline constexpr moa::Id kAnnotMarkup = "E03B4F5E-EE60-4454-978D-62A8FAC9AD00";
inline constexpr moa::Id kAnnotMovie = "BE7567A9-F35F-4CDD-A861-99578C52F056";
inline constexpr moa::Id kAnnotPopup = "7113F058-BDD8-4215-8C5C-3F3F82EBAE89";
inline constexpr moa::Id kAnnotSquare = "71C20DCC-79D2-4B4E-9CF5-4D5A1429CB9A";
inline constexpr moa::Id kAnnotTextMarkup = "4CE7D400-121D-4EBA-90A8-D95435595651";
inline constexpr moa::Id kAnnotWatermark = "543FFB57-6A76-48CD-9614-0D24847A33E5";
inline constexpr moa::Id kBookmark = "6947FCA3-E8CE-4B2A-B172-2A560E1B5230";
inline constexpr moa::Id kCharIterator = "DC1E60A7-C7A9-469E-BB8A-29527F184241";
inline constexpr moa::Id kColorPt = "73AE80CA-A440-4570-8487-1C5165AB4E16";
inline constexpr moa::Id kContentReplacer = "79E200A1-C90B-4F60-A376-292A0F089233";
inline constexpr moa::Id kConvert = "1CC2F3D1-1576-4926-8461-56A210302512";
inline constexpr moa::Id kDestination = "07DA13A1-7C69-4C42-BEDB-505242ADE788";
inline constexpr moa::Id kElement = "F5B932A6-3019-44D9-84E6-110C3638D69F";
inline constexpr moa::Id kElementBuilder = "9E5D8A44-81F1-457B-8F12-3DD030B7587D";
inline constexpr moa::Id kElementReader = "665C309F-F578-4879-9B7F-994BECE7845E";
inline constexpr moa::Id kElementWriter = "016289AD-753B-4AB0-81F0-D24D2A0ABD86";
// The suite's names stand in byte order, where capitals come before small letters: kFDFDoc
// precedes kField, and kHTML2PDF precedes kHighlights. Keep to this when adding a name, or a
// reader will look for it in the wrong place.
inline constexpr moa::Id kFDFDoc = "80E73EA1-54CC-49EA-B382-91A6C979C8A6";
inline constexpr moa::Id kFDFField = "121FADD9-B1D0-4E68-AD26-13931962F959";
inline constexpr moa::Id kFDFFieldIterator = "1A18384B-8CDB-4B6A-9C96-C3EE4DD54BB3";
inline constexpr moa::Id kField = "5A731C9F-9973-41E3-8929-E85D9C660781";
inline constexpr moa::Id kFieldIterator = "B23FD620-EC81-4AF7-8BBA-2B3C93154432";
// Differs from kFILE, further down, only in letter case. The values are unrelated but the type is
// the same, so the compiler accepts either name where the other was meant.
inline constexpr moa::Id kFile = "DA7435CA-89E0-4E9D-BCF4-887EE5246851";
inline constexpr moa::Id kFileSpec = "92D0E2E8-3A80-49D9-92AF-6373C8ACBF13";
inline constexpr moa::Id kFilter = "05164F15-539A-49C9-AA93-A14B2C55DD3C";
inline constexpr moa::Id kFilterReader = "5EA2880E-7585-46FA-AECC-BEE947FBDDCF";
inline constexpr moa::Id kFilterWriter = "40152342-8272-4237-966B-8A08458DA573";
inline constexpr moa::Id kFlateEncode = "8380C158-3AAA-4335-865D-444FB843CDE3";
inline constexpr moa::Id kHTML2PDF = "D4B8379D-1E53-49FA-B6DA-A2C2F2FA9DAE";
inline constexpr moa::Id kHighlights = "110D6BE2-1981-4FA2-A74E-80573362E02E";
inline constexpr moa::Id kImageSettings = "48D5FA62-41D2-441A-AC14-100BB44D141B";
inline constexpr moa::Id kMemoryFilter = "41393D95-75D9-4763-9258-D0308B627347";
inline constexpr moa::Id kMonoImageSettings = "CF0AA759-76B3-4551-B6DC-9E7D886B5940";
inline constexpr moa::Id kObjSet = "56EC3833-63E1-4F4C-9B93-A9680C63F655";
inline constexpr moa::Id kOptimizerSettings = "9227FB31-B212-42E5-A816-94D3DCA57A2F";
// The run of kPDF names that starts here is not complete: kPDFDoc, kPDFBorderStyle and kPDFPoint
// stand in the later sections, for classes outside the suite.
inline constexpr moa::Id kPDFBitmapInfo = "3D934532-AC7D-4C20-9E7E-BE308CD53211";
inline constexpr moa::Id kPDFColorSpace = "EE23A310-1FED-4587-B73B-0DEEB5367344";
inline constexpr moa::Id kPDFDC = "95FBC181-35D2-4106-A1BB-C2C2E0D86725";
inline constexpr moa::Id kPDFDCEX = "B1809363-7920-43E9-BE3B-61A6E8AC220D";
inline constexpr moa::Id kPDFDate = "95021611-7B9D-4578-862C-C0388F6EB5FE";
inline constexpr moa::Id kPDFDocInfo = "12C8AB90-BDB6-4B1F-8747-961F270EEAC1";
inline constexpr moa::Id kPDFDocViewPrefs = "1B02D015-8D93-491E-AAB0-CAB7AD26B2F5";
inline constexpr moa::Id kPDFDraw = "99335CA0-4B0B-4725-8130-E008CB1D9CD5";
inline constexpr moa::Id kPDFEngine = "B7EEB911-FE53-42C5-A4E4-04F0552D51BD";
inline constexpr moa::Id kPDFFont = "F99B947C-0547-4859-925C-05547A564976";
inline constexpr moa::Id kPDFImage = "A5DFB3CA-267A-45F6-A6B5-A3E4842D1587";
inline constexpr moa::Id kPDFImage2RGB = "DF67AE09-15B2-40FF-AEF9-D5D214E77F5B";
// One letter away from kPDFImage2RGB, with an unrelated value. A slip between the two compiles and
// shows only when the identifier is used.
inline constexpr moa::Id kPDFImage2RGBA = "A1BBCB46-ED91-413E-A5FC-F6F88131AB4D";
inline constexpr moa::Id kPDFLine = "32491A09-9148-49BA-8B99-C044D5C8EC71";
inline constexpr moa::Id kPDFMatrix2D = "29D23480-8738-4538-8664-8DC9F6A9168C";
// Each of kPDFPrint, kPDFPrinter and kPDFPrinterMode begins with the one before it, so a plain
// text replacement of the shortest also changes the other two. Match whole words when renaming.
inline constexpr moa::Id kPDFPrint = "03090BEF-E2DF-4717-A2C1-CB122D1AE760";
inline constexpr moa::Id kPDFPrinter = "57993C04-4EF3-414B-89B9-4DE25ADDF4B2";
inline constexpr moa::Id kPDFPrinterMode = "37C13A74-A0D3-4E30-B12E-00128919C4ED";
inline constexpr moa::Id kPDFRasterizer = "7A1C380E-8FCF-4A7F-8EE6-7ADB89DC58C6";
inline constexpr moa::Id kPDFRect = "69020FFB-255D-4E2C-9AF8-0DF1912A77D0";
inline constexpr moa::Id kPDFStyle = "896CBC4C-9045-4CB3-88A5-7401B3C88719";
inline constexpr moa::Id kPDFWord = "787A564E-3E57-43A5-9B78-B60DF4AA2102";
inline constexpr moa::Id kPage = "485DD38E-038E-4F1F-AFAE-BE005E691D7A";
inline constexpr moa::Id kPageIterator = "3249FB21-4224-436C-B3B4-CF9597A5C103";
inline constexpr moa::Id kPageLabel = "0B67E682-C2C0-4B5E-819F-8666DAD73C24";
inline constexpr moa::Id kPageSet = "0046896E-0280-4CFB-93FC-9A6B478E294A";
inline constexpr moa::Id kPathData = "7255B386-12B8-410C-BA34-6FB5B24CAFB5";
inline constexpr moa::Id kPatternColor = "B7410F02-7A62-4351-B60F-54A175F46D1E";
inline constexpr moa::Id kQuadPoint = "01D2BA01-B34E-40B6-9B25-3A72DF7BB823";
// Of the two kSDF names only this one is listed in the suite; kSDFObj opens the next section.
inline constexpr moa::Id kSDFDoc = "BDBC9F2A-299E-46D3-9232-5FE5DD43DB8B";
inline constexpr moa::Id kSearchResult = "F4FF91D5-5F49-4347-8A79-067CE98D56FC";
inline constexpr moa::Id kSecurityHandler = "F74E384C-EAD8-4635-AF49-6393B9E72A2D";
inline constexpr moa::Id kShading = "231894E6-EE71-4B74-8689-31C220A77639";
inline constexpr moa::Id kStamper = "4E5CE98C-DDD4-4D3A-9916-2B93EFF3A922";
inline constexpr moa::Id kStdFile = "07A2D229-2883-42C0-B76D-E099260DDAB3";
inline constexpr moa::Id kTOCSettings = "94586E87-416E-4A37-A86B-3C8089C37FE0";
inline constexpr moa::Id kTextExtractor = "F85F05BC-A7C6-4C3C-AD1B-9A027E4839BB";
inline constexpr moa::Id kTextSearch = "FCDA66AF-DE58-4995-A876-0FB9DA4BB30B";
inline constexpr moa::Id kWebPageSettings = "95EDA1F8-F55F-4FB0-A2A7-B21067652E42";
inline constexpr moa::Id kWebProxy = "D396AD56-6E05-4514-9067-EFB980131772";

// Classes outside the suite.
inline constexpr moa::Id kSDFObj = "03D97B9B-78FD-47D1-BE7F-47B8D97E2F5C";
// This section is not sorted, so search all of it before adding to it. A name defined twice fails
// to compile, but one value under two names does not.
inline constexpr moa::Id kPDFDoc = "32DE1EE3-ADF4-4E10-87E5-9FE332415FB7";
inline constexpr moa::Id kPDFBorderStyle = "3A0BD17D-2DAF-467B-967B-C1D637E8AE37";
// The IID property in frame/dispatch.cpp passes this to Call::Hand along with the address of
// ClassId(). It goes with the handed pointer and is not the plug-in's own class identifier, which
// is the value at that address.
inline constexpr moa::Id kGUID = "EDEE5837-1917-4B9C-AB2D-D1BC034F5FBC";
inline constexpr moa::Id kGState = "DAE13C47-6602-4684-9266-4D99F1C489A9";
inline constexpr moa::Id kGSChangesIterator = "73332E49-A2F2-446A-A762-2F197A9192B7";
// A different value from the suite's kFDFDoc, so the two cannot stand in for each other in a
// comparison.
inline constexpr moa::Id kVEZ_FDFDoc = "F9586888-34A2-4DF4-B3A4-F35E4F13AD1E";
inline constexpr moa::Id kHDC = "86585682-CB3B-4D46-9BCC-B0EB95422CC6";
inline constexpr moa::Id kCharData = "E7601B35-844B-4FC6-B9BC-8EC3E897407A";
inline constexpr moa::Id kFILE = "F5038075-D29C-440D-8C92-E7380916485D";

// Classes outside the suite whose identifiers are the project's own.
inline constexpr moa::Id kPDFPoint = "5B0E7C3A-91D4-4F2E-8A61-3C7D2E9F1B04";
// As these values are the project's own, plug-ins agree on them only by being built with the same
// ones. A new entry needs a fresh identifier that no other line uses, since equal values would
// make two classes pass for one another.
inline constexpr moa::Id kLOGFONT = "C2A4F6E8-1B3D-4E5F-9A7C-8D6E4F2A1B3C";
inline constexpr moa::Id kOCGContext = "7E1D3C5B-A9F8-4B2D-8C6E-1F3A5B7D9E02";
inline constexpr moa::Id kTextSettings = "A3C5E7F9-2B4D-4F6A-8C1E-3D5F7A9B1C2E";
inline constexpr moa::Id kSVGOutputOptions = "DD496D80-FD67-41BD-A21D-83A68813A0A8";
inline constexpr moa::Id kXPSOutputOptions = "9D910091-505D-4831-B290-F5951E476A1D";
inline constexpr moa::Id kXODOutputOptions = "84EB9AF3-64DC-42A6-989A-74994F6934C6";

}  // namespace quire::ids
