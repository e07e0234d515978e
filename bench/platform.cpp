// Speed of the rich-text codecs on a report-sized document (about 1 000
// paragraphs of mixed Chinese text in several formats, like a natal report)
// and of the GBK conversions.
#include "platform/ReportWriter.h"
#include "platform/Rtf.h"
#include "platform/TextEncoding.h"

#include <benchmark/benchmark.h>

namespace {

// Builds 330 ages of three paragraphs each, 990 in all: a bold size-10 heading in one colour, then
// two plain paragraphs after the style and colour are reset to false and 0.
tovex::RichDoc reportSizedDoc()
{
    tovex::ReportWriter w;
    w.setDefaultFormat(w.paneFormat());
    for (int age = 1; age <= 330; ++age) {
        w.setColorBgr(0x0000ff);
        w.setSize(10);
        w.setStyle(true);
        w.addParagraph("【" + std::to_string(age) + "岁流年，1980年甲子】乾为天(乾宫)");
        w.setStyle(false);
        w.setColorBgr(0);
        // The text mixes a character outside the Basic Multilingual Plane, Latin words and CR LF
        // pairs inside one paragraph.
        w.addParagraph("◇九二：见龙在田，利见大人。　象曰：见龙在田，德施普也。\r\n\r\n断曰：𠀀 verse text");
        w.addParagraph("\r\n(甲子运-乙丑年)：【顺数 = 2130：…】　　【逆数 = 2230：数空。】\r\n");
    }
    return w.doc();
}

void BM_WriteRtf(benchmark::State& state)
{
    const tovex::RichDoc doc = reportSizedDoc();
    for (auto _ : state)
        benchmark::DoNotOptimize(tovex::writeRtf(doc));
}
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond);

void BM_ReadRtf(benchmark::State& state)
{
    // The RTF is written once before the loop, so only reading is timed.
    const std::string rtf = tovex::writeRtf(reportSizedDoc());
    for (auto _ : state) {
        tovex::RichDoc doc;
        std::string error;
        benchmark::DoNotOptimize(tovex::readRtf(rtf, doc, error));
    }
    // Reports throughput as iterations times the RTF length in bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * rtf.size()));
}
BENCHMARK(BM_ReadRtf)->Unit(benchmark::kMillisecond);

void BM_GbkRoundTrip(benchmark::State& state)
{
    std::string text;
    // 1000 copies of a line mixing Chinese, ASCII and full-width punctuation.
    for (int i = 0; i < 1000; ++i)
        text += "命主姓名:张三  出生地:北京市-北京。abc";
    for (auto _ : state)
        benchmark::DoNotOptimize(tovex::gbkToUtf8(tovex::utf8ToGbk(text)));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_GbkRoundTrip);

} // namespace
