// Print jobs: a document, perhaps some of its pages, laid out by a printer mode and sent to a printer or written to
// a file. The object holds nothing of its own.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

/// (document, printer, job, output file, pages, mode): 1 when the job was written or accepted, 0 when it was not.
void StartPrintJob(Call& call) {
  if (!call.IsObject(1)) Call::Refuse();
  const auto doc = call.HandleAt<VEZ_PDFDoc>(1);
  const vez::UString printer = TextAt(call, 2), job = TextAt(call, 3), file = TextAt(call, 4);
  const VEZ_PageSet pages = call.IsObject(5) ? call.HandleAt<VEZ_PageSet>(5) : VEZ_PageSet{};
  const VEZ_Obj mode = call.IsObject(6) ? call.HandleAt<VEZ_Obj>(6) : VEZ_Obj{};
  VEZ_Bool printed = 0;
  // The library has said why a job failed; the script is answered 0.
  VEZ_PrintStartPrintJob(doc, printer.get(), job.get(), file.get(), pages, mode, &printed);
  call.AnswerBool(printed != 0);
}

constexpr const char* kInterface[] = {
    "PDFPrint",
    "StartPrintJob(in_pdfdoc:PDFDoc, in_printerName:STRING, in_jobName:STRING,in_outputFileName:STRING,"
    "in_pagesToPrint:PageSet=NULL, in_printerMode:PrinterMode=NULL):bool",
};

constexpr Handler kHandlers[] = {
    {"StartPrintJob", StartPrintJob},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PDFPrint",
    .id = ids::kPDFPrint,
    .registration_id = "83B68810-90E6-49F0-A5E8-A1A356B3BDFD",
    .contract = NoField(),
    .interface = kInterface,
    .common_lines = kCommonLinesWithoutPointers,
    .common_properties = CommonProperties::kWithoutPointers,
    .handlers = kHandlers,
};

}  // namespace quire::frame
