#pragma once
#include "cases/RecordData.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace tovex {

class MRecordBase;

// The sort orders of the case tree (init.ini [tree] sort).
enum SortOrder : int {
    kSortNone = 0,        // 无: in the order of the id list
    kSortTimeNewest = 1,  // 时间降序（近-远）
    kSortTimeOldest = 2,  // 时间升序（远-近）
    kSortSurnameAz = 3,   // 姓氏升序（a-z）
    kSortSurnameZa = 4,   // 姓氏降序（z-a）
};

// The display styles of the tree (init.ini [tree] showStyle).
enum ShowStyle : int { kShowByClass = 0, kShowList = 1 };

// One prepared case line of the tree.
struct TCusTreeItem {
    int id = 0;
    std::string caption;   // CaseCaption
    std::string className;
    bool male = true;      // selects the node image
    double timeKey = 0;    // Julian day of the solar birth moment; 0 when unsorted
    int surnameKey = 0;    // initial letter × 1000 + place in SurnameOrder; 0 when unsorted
    // A sorted list's lunar case whose date does not exist (no timeKey):
    // listed after every other case.
    bool lunarDateMissing = false;
};

// What the tree shows for a list of ids: the case lines in display order and
// the classes of the class list that have cases among them, in list order.
// readError is empty when every case was read; otherwise it says why the
// list is incomplete, and the list must not pass for a whole one.
struct TreeItems {
    std::vector<TCusTreeItem> items;
    std::vector<std::string> classesInUse;
    std::string readError;
};

// Converts a lunar date (year, month, day of the record; hour and minute
// kept) with its leap flag to the solar-calendar date; false when the lunar
// date does not exist.
using LunarToSolarFn = std::function<bool(const TDateTimeRec& lunar, bool leap, TDateTimeRec& solar)>;

class MYiDateEx;
// The lunar conversion of a calendar object, which must outlive the function.
LunarToSolarFn CalendarLunarToSolar(MYiDateEx& calendar);

// The 434 surnames in their traditional order.
inline constexpr const char* kSurnameOrder =
    "赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨朱秦尤许何吕施张孔曹严华金魏陶姜戚谢邹喻柏水窦章云苏潘葛奚范彭郎鲁韦昌马苗凤花方俞任袁柳酆鲍史唐费廉岑薛雷贺倪汤滕殷罗毕郝邬安常乐于时傅皮卞齐康伍余元卜顾孟平黄和穆萧尹姚邵舒汪祁毛禹狄米贝明臧计伏成戴谈宋茅庞熊纪屈项祝董杜阮蓝闵席季麻强贾路娄危江童颜郭梅盛林刁钟徐邱骆高夏蔡田樊胡凌霍虞万支柯咎管卢莫经房裘缪干解应宗宣丁贲邓郁单杭洪包诸左石崔吉钮龚程嵇邢滑裴陆荣翁荀羊於惠甄加封芮羿储靳汲邴糜松井段富巫乌焦巴弓牧隗山谷车候宓蓬全郗班仰秋仲尹宫宁仇栾暴甘钭厉戎祖武符刘詹束龙叶辛司韶郜黎蓟薄印宿白怀蒲台从鄂索咸籍赖卓蔺屠蒙池乔阴胥能苍双闻莘党翟谭贡劳逄姬申扶堵冉宰郦雍璩桑桂濮牛寿通边扈燕冀郏浦尚农温别庄晏柴瞿阎充慕连茹习宦艾鱼容向古易慎戈廖庚终暨居衡步都耿满弘匡国文寇广禄阙东殳沃利蔚越夔隆师巩厍聂晁勾敖融冷訾辛阚那简饶空曾毋沙乜养鞠须丰巢关蒯相查后红游竺权逯盖益桓公晋楚法汝鄢涂钦缑亢况有商牟佘佴伯赏墨哈谯笪年爱阳佟琴言福百家姓续岳帅";

// 1-based place of the first occurrence of a character in kSurnameOrder, 0 when absent.
int SurnamePlace(char32_t c);

// Sort key of a name: the pinyin initial of its first character (read as a
// surname when the name starts with a listed surname, so 曾 counts as Z;
// upper-cased for a non-ASCII character; a Latin letter keeps its own code,
// a character without initial gives a space) × 1000, plus the character's
// SurnamePlace.
// 0 for an empty name.
int SurnameKey(const std::string& name);

// "张三      公1980-05-12 08:30": the name padded to 8 GBK bytes, two spaces,
// 农 or 公, 闰 for a lunar leap month, and the date with the displayed year.
std::string CaseCaption(const TRecordData& record);

// Loads the cases of the ids (missing ids are skipped) and orders them by
// the sort order; a sort lists the lunar cases whose date does not exist
// after all others, in the same order among themselves. Stops early, with
// what it has, when stop becomes true. A read error stops it too, and is in
// readError.
TreeItems BuildTreeItems(MRecordBase& store, const std::vector<int>& ids, int sort,
                         const LunarToSolarFn& lunarToSolar, const std::atomic<bool>* stop = nullptr);

// The ids the tree lists at start: LastId, LastId - 1, … down to 1, at most 1000 of them.
std::vector<int> StartupIds(int lastId);
// The notice the window shows (outside the comment, which is saved) when at
// start there are more cases than the tree lists, or empty text.
std::string StartupNotice(int lastId);
// "【 12 条案例】": the caption of the record count.
std::string CaseCountCaption(int count);

} // namespace tovex
