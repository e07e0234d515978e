// A generated store of the size users keep, shared by the case benchmarks:
// 100 000 cases, a tenth of them with a comment file, some stored twice. It
// is generated once per run in a temporary folder and removed at the end.
#pragma once
#include "cases/CaseSearch.h"
#include "cases/MRecordBase.h"
#include "platform/RichDoc.h"
#include "platform/Rtf.h"

#include <cstdlib>
#include <memory>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace tovex::bench {

namespace fs = std::filesystem;

inline constexpr int kCases = 100000;

inline const char* const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙",
                                 "马", "朱", "胡", "郭", "何", "高", "林", "罗", "郑", "梁", "谢", "宋",
                                 "唐", "许", "韩", "冯", "邓", "曹", "欧阳", "Tom", "anna"};
inline const char* const kGiven[] = {"伟", "芳", "娜", "秀英", "敏", "静", "丽", "强", "磊", "军",
                              "洋", "勇", "艳", "杰", "娟", "涛", "明", "超", "秀兰", "霞"};
inline const char* const kClasses[] = {"家人", "亲戚朋友", "富商巨贾", "政界名人", "社会名流", "影视明星",
                                "命理学者", "历史人物", "临时保存", "学生"};

// A plausible case: names, dates from 1900 to 2019, every other one lunar.
inline TRecordData generatedCase(unsigned i)
{
    unsigned h = i * 2654435761u;
    TRecordData r;
    r.name = std::string(kSurnames[h % std::size(kSurnames)]) + kGiven[(h >> 8) % std::size(kGiven)];
    r.male = (h >> 3) & 1;
    r.date = {static_cast<std::int16_t>(1900 + (h >> 5) % 120), static_cast<std::int16_t>(1 + (h >> 12) % 12),
              static_cast<std::int16_t>(1 + (h >> 16) % 28), static_cast<std::int16_t>((h >> 20) % 24),
              static_cast<std::int16_t>((h >> 24) % 60)};
    r.lunar = i % 2 == 1;
    r.leap = 0;
    r.province = static_cast<std::int16_t>(h % 35);
    r.city = static_cast<std::int16_t>((h >> 7) % 9);
    r.placeName = "福建省-福州";
    r.longitude = 119.3f;
    r.latitude = 26.08f;
    r.className = kClasses[(h >> 11) % std::size(kClasses)];
    r.remarkText = i % 10 == 0 ? "命主" + r.name + "的评语：早年辛苦，中年发达。" : "输入自己的评语：";
    return r;
}

// The generated data folder, made on first use and removed at exit.
class BenchStore {
public:
    static BenchStore& get()
    {
        static BenchStore store;
        return store;
    }
    const fs::path& dir() const { return dir_; }
    fs::path db() const { return dir_ / "dat" / "Tovex.db"; }
    // The generated store, opened as the program opens it (without conversion).
    std::unique_ptr<MRecordBase> open() const
    {
        auto store = std::make_unique<MRecordBase>(dir_);
        if (store->Open(db(), false) != 0)
            std::abort();
        return store;
    }
    // A fresh empty data folder beside the store.
    fs::path freshFolder(const std::string& name) const
    {
        fs::path f = root_ / name;
        fs::remove_all(f);
        fs::create_directories(f / "dat");
        fs::create_directories(f / "Tovex_f");
        return f;
    }

private:
    fs::path root_, dir_;

    BenchStore()
    {
        std::string pattern = (fs::temp_directory_path() / "tovex-bench-cases-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        root_ = pattern;
        dir_ = freshFolder("store");
        MRecordBase store(dir_);
        if (store.Open(db(), false) != 0 || !store.Connect())
            std::abort();
        for (unsigned i = 1; i <= kCases; ++i) {
            // Every 40th case is an earlier person stored again.
            TRecordData r = generatedCase(i % 40 == 0 ? i / 3 : i);
            fs::path file = store.NewCommentFile(r);
            if (i % 10 == 0)
                std::ofstream(file, std::ios::binary) << writeRtf(RichDoc::fromPlainText(r.remarkText, CharFormat{}));
            if (store.InsertCase(r) == -1)
                std::abort();
        }
        if (!store.Disconnect())
            std::abort();
    }
    ~BenchStore() { fs::remove_all(root_); }
};

// The condition search the search benchmarks run: names with 张, men born
// 1950 to 1990.
inline TSearchCriteria SampleSearchCriteria()
{
    TSearchCriteria criteria;
    criteria.name = "张";
    criteria.nameMode = 1;
    criteria.yearOn = true;
    criteria.yearFrom = 1950;
    criteria.yearTo = 1990;
    criteria.sexOn = true;
    criteria.male = true;
    return criteria;
}

} // namespace tovex::bench
