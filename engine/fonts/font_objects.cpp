/*
 * Builds the pieces that a written font needs: Flate streams for font files, a /W array of
 * advances and the text of a ToUnicode CMap. The functions share no state and work on the document
 * they are given. Those that touch PDF objects do so inside Mu, where everything made locally is
 * dropped on both the normal and the failing path, and errors are thrown on. A new stream or array
 * is handed to the caller, who owns that reference and must drop it. The CMap is returned as plain
 * text, ready to be compressed like a font file.
 */
#include "engine/fonts/font_objects.h"

#include <cstdio>
#include <utility>

namespace quire::engine {

pdf_obj* AddCompressedStream(pdf_document* doc, const std::string& bytes, bool length1) {
  return Mu([&](fz_context* ctx) {
    pdf_obj* dict = nullptr;
    fz_buffer* buffer = nullptr;
    pdf_obj* stream = nullptr;
    // The three are assigned inside fz_try and read after it; without fz_var a longjmp could leave
    // stale values in registers.
    fz_var(dict);
    fz_var(buffer);
    fz_var(stream);
    fz_try(ctx) {
      size_t length = 0;
      unsigned char* data = fz_new_deflated_data(ctx, &length, reinterpret_cast<const unsigned char*>(bytes.data()),
                                                 bytes.size(), FZ_DEFLATE_BEST);
      // The buffer takes over `data`, so dropping the buffer frees it.
      buffer = fz_new_buffer_from_data(ctx, data, length);
      dict = pdf_new_dict(ctx, doc, 3);
      pdf_dict_put(ctx, dict, PDF_NAME(Filter), PDF_NAME(FlateDecode));
      // /Length1 is the size before compression, hence bytes.size() and not `length`.
      if (length1) pdf_dict_put_int(ctx, dict, PDF_NAME(Length1), static_cast<int64_t>(bytes.size()));
      // The last argument says that the data is already encoded, so that it is stored as it is
      // under the /Filter set above.
      stream = pdf_add_stream(ctx, doc, buffer, dict, 1);
    }
    fz_always(ctx) {
      pdf_drop_obj(ctx, dict);
      fz_drop_buffer(ctx, buffer);
    }
    fz_catch(ctx) { fz_rethrow(ctx); }
    return stream;
  });
}

void UpdateCompressedStream(pdf_document* doc, pdf_obj* stream, const std::string& bytes, bool length1) {
  Mu([&](fz_context* ctx) {
    fz_buffer* buffer = nullptr;
    fz_var(buffer);
    fz_try(ctx) {
      size_t length = 0;
      unsigned char* data = fz_new_deflated_data(ctx, &length, reinterpret_cast<const unsigned char*>(bytes.data()),
                                                 bytes.size(), FZ_DEFLATE_BEST);
      buffer = fz_new_buffer_from_data(ctx, data, length);
      // Parameters left from the former encoding would be applied to the new Flate data and spoil
      // its decoding.
      pdf_dict_del(ctx, stream, PDF_NAME(DecodeParms));
      pdf_dict_put(ctx, stream, PDF_NAME(Filter), PDF_NAME(FlateDecode));
      if (length1) pdf_dict_put_int(ctx, stream, PDF_NAME(Length1), static_cast<int64_t>(bytes.size()));
      pdf_update_stream(ctx, doc, stream, buffer, 1);
    }
    fz_always(ctx) { fz_drop_buffer(ctx, buffer); }
    fz_catch(ctx) { fz_rethrow(ctx); }
  });
}

pdf_obj* WidthsArray(pdf_document* doc, const Sfnt& font, const std::vector<std::uint32_t>& gids) {
  // Runs of consecutive glyphs: [first [w w ...] first [w ...] ...].
  std::vector<std::pair<std::uint32_t, std::vector<int>>> runs;
  for (const std::uint32_t gid : gids) {
    // A run goes on only while its first glyph plus its length equals the next glyph: 3, 4, 5, 9
    // gives the runs 3 (three widths) and 9 (one width). Unsorted glyphs would merely give more
    // runs.
    if (runs.empty() || runs.back().first + runs.back().second.size() != gid) runs.push_back({gid, {}});
    runs.back().second.push_back(font.Advance(gid));
  }
  return Mu([&](fz_context* ctx) {
    pdf_obj* w = pdf_new_array(ctx, doc, static_cast<int>(runs.size() * 2));
    fz_try(ctx) {
      for (const auto& run : runs) {
        pdf_array_push_int(ctx, w, run.first);
        pdf_obj* widths = pdf_array_push_array(ctx, w, static_cast<int>(run.second.size()));
        for (const int width : run.second) pdf_array_push_int(ctx, widths, width);
      }
    }
    fz_catch(ctx) {
      pdf_drop_obj(ctx, w);
      fz_rethrow(ctx);
    }
    return w;
  });
}

std::string ToUnicodeCMap(const std::map<std::uint32_t, std::uint32_t>& characters) {
  std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  auto entry = characters.begin();
  while (entry != characters.end()) {
    std::string block;
    int count = 0;
    // A bfchar section may hold at most 100 entries, so 250 characters come out as sections of
    // 100, 100 and 50. An empty map gives no section at all.
    for (; entry != characters.end() && count < 100; ++entry, ++count) {
      char text[32];
      const std::uint32_t u = entry->second;
      if (u < 0x10000) {
        std::snprintf(text, sizeof text, "<%04X> <%04X>\n", entry->first, u);
      } else {
        // Beyond the basic plane the target is a UTF-16 surrogate pair: U+1F600 leaves v = 0xF600,
        // which is written as <D83DDE00>.
        const std::uint32_t v = u - 0x10000;
        std::snprintf(text, sizeof text, "<%04X> <%04X%04X>\n", entry->first, 0xD800 + (v >> 10), 0xDC00 + (v & 0x3FF));
      }
      block += text;
    }
    cmap += std::to_string(count) + " beginbfchar\n" + block + "endbfchar\n";
  }
  cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return cmap;
}

}  // namespace quire::engine
