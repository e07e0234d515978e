// The input panel of the main window: the natal chart, the age jump, a new
// case and the choice of the birthplace.
#include "ui/TFrmMain.h"

#include "calendar/DateText.h"
#include "cases/SanitizeText.h"
#include "cases/ui/CaseCommands.h"
#include "input/Coordinates.h"
#include "input/Provinces.h"
#include "platform/AppDir.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "platform/TextEncoding.h"
#include "platform/TextParse.h"
#include "ui/AppServices.h"
#include "ui/TFrmCustomAddress.h"
#include "widgets/FieldFocus.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

namespace tovex {

namespace {

// An age heading lying within this many characters of the report's start is
// already in view: the jump leaves the caret alone.
constexpr int kJumpThreshold = 100;

} // namespace

void TFrmMain::calculateNatal()
{
    // The chart is marked invalid first, so any early return leaves no valid chart behind.
    ChartValid = false;
    std::string name = EdtName->text().trimmed().toStdString();
    // SanitizeText returns true when it changed the name; the corrected name is put back into the
    // field.
    if (SanitizeText(name, kNameMaxChars)) {
        prompter_.message("姓名中包含：\"、*、<、>、?、\\、/、|、'、：等字符。已经处理为合适的文本！", "提示",
                          Prompter::Icon::Information);
        EdtName->setText(QString::fromStdString(name));
    }

    const int typed = typedYear();
    // typedYear gives 0 for text that does not parse, which is then checked like any other year.
    if (!IsSupportedUserYear(typed)) {
        prompter_.message(kYearRangeMessage, "年份错误", Prompter::Icon::Warning);
        FocusForCorrection(EdtYear);
        return;
    }

    const int year = ToInternalYear(typed);
    // The arrows follow the year that was typed.
    UpYear->setPosition(year);
    // Month and day add 1 to their list indices; the hour and minute indices are stored as they
    // are.
    CurRecord.date = {static_cast<std::int16_t>(year), static_cast<std::int16_t>(CboM->currentIndex() + 1),
                      static_cast<std::int16_t>(CboD->currentIndex() + 1),
                      static_cast<std::int16_t>(CboH->currentIndex()),
                      static_cast<std::int16_t>(CboMinute->currentIndex())};
    CurRecord.lunar = RdoNong->isChecked();
    CurRecord.leap = ChkRun->isChecked();
    CurRecord.male = RdoMan->isChecked();
    // With nothing selected, the index is -1. Coordinates are not read here: they come from the
    // last selectCity call or the custom-place dialog.
    CurRecord.province = static_cast<std::int16_t>(CboProv->currentIndex());
    CurRecord.city = static_cast<std::int16_t>(CboCity->currentIndex());
    CurRecord.name = name;
    chartCurrentRecord();
}

int TFrmMain::typedYear() const
{
    int year = 0;
    // For example, " 1984 " gives 1984, and "abc" gives 0.
    return parseInteger(trimBlanks(EdtYear->text().toStdString()), year) ? year : 0;
}

bool TFrmMain::chartCurrentRecord()
{
    // A busy notice replaces the report, the chart button is disabled, and the pane is repainted
    // at once so the notice shows while the engine runs.
    ChartValid = false;
    CharFormat busy = natalReport_.paneFormat();
    busy.color = kBlack;
    natalReport_.clear();
    natalReport_.setDefaultFormat(busy);
    natalReport_.addParagraph("运算中..............");
    PageMain->setCurrentIndex(0);
    BtnPai->setEnabled(false);
    RedtTovex->repaint();

    std::string error;
    bool computed = false;
    {
        // The report arrives paragraph by paragraph; the pane lays it out
        // once, at the end, and keeps no undo steps for it.
        QTextDocument* doc = RedtTovex->document();
        // Undo is switched off and the engine's output goes into one edit block; undo is switched
        // back on afterwards.
        doc->setUndoRedoEnabled(false);
        QTextCursor batch(doc);
        batch.beginEditBlock();
        computed = runChartEngine(error);
        batch.endEditBlock();
        doc->setUndoRedoEnabled(true);
    }
    // On failure the button is enabled again and ChartValid stays false.
    if (!computed) {
        prompter_.message(error, "错误", Prompter::Icon::Error);
        BtnPai->setEnabled(true);
        return false;
    }
    CboLiuNian->clear();
    // The age list is refilled from the engine; the first age is selected, or none when the list
    // is empty.
    for (const std::string& age : services_.engine.FillAgeList())
        CboLiuNian->addItem(QString::fromStdString(age));
    CboLiuNian->setCurrentIndex(CboLiuNian->count() > 0 ? 0 : -1);
    BtnPai->setEnabled(true);
    ChartValid = true;
    // The flow grid is reloaded from the new natal block, which also closes any open flow picker.
    loadFlowGrid();
    return true;
}

bool TFrmMain::runChartEngine(std::string& error)
{
    MTovexPan& engine = services_.engine;
    if (!engine.Calculate(CurRecord)) {
        error = engine.Message();
        return false;
    }
    std::int16_t pillars[4];
    // The engine's four pillars are copied into ChartPillars for the pillar search.
    engine.GetPillars(pillars);
    std::copy(std::begin(pillars), std::end(pillars), ChartPillars.begin());
    return true;
}

void TFrmMain::jumpToAge(int index)
{
    if (!ChartValid) {
        prompter_.message("请先排一个正确的盘！", "提示", Prompter::Icon::Information);
        return;
    }
    PageMain->setCurrentIndex(0);
    // For example, index 30 searches for the heading "【31岁".
    const QString heading = QStringLiteral("【%1岁").arg(index + 1);
    const QTextCursor match = RedtTovex->document()->find(heading, 0, QTextDocument::FindCaseSensitively);
    // Nothing happens if the heading is missing or lies within the first kJumpThreshold
    // characters.
    if (match.isNull() || match.selectionStart() <= kJumpThreshold)
        return;
    RedtTovex->setFocus();
    // Caret to the end first, then back to the heading: the pane scrolls so
    // that the heading comes into view near the top.
    QTextCursor caret(RedtTovex->document());
    caret.movePosition(QTextCursor::End);
    RedtTovex->setTextCursor(caret);
    RedtTovex->ensureCursorVisible();
    caret.setPosition(match.selectionStart());
    RedtTovex->setTextCursor(caret);
    RedtTovex->ensureCursorVisible();
    // A line of room above the heading.
    QScrollBar* bar = RedtTovex->verticalScrollBar();
    // Scrolls up by the caret's line height, so a line shows above the heading.
    bar->setValue(bar->value() - RedtTovex->cursorRect().height());
}

void TFrmMain::newCase()
{
    // Only a Yes answer starts the new case.
    if (prompter_.question("确定要开始建立一个新命例吗?这将清除现有评语！", "新建", Prompter::Icon::Information) !=
        Prompter::Answer::Yes)
        return;
    // The case commands drop the current case first, then the panel is cleared.
    cases_->startNewCase();
    resetToNewCase();
}

void TFrmMain::resetToNewCase()
{
    natalReport_.clear();
    RedtPingYu->setPlainText(QStringLiteral("输入自己的评语："));
    // The comment pane is set to its prompt text and then marked as unmodified.
    RedtPingYu->document()->setModified(false);
    ChartValid = false;
    clearPlaceExtra();
}

void TFrmMain::clearPlaceExtra()
{
    // Every extra place index is set to -1, which is also restorePlace's default for a missing
    // key.
    CurRecord.placeExtra.fill(-1);
}

bool TFrmMain::customProvinceSelected() const
{
    return CboProv->currentIndex() == kCustomProvince;
}

void TFrmMain::selectProvince(int index)
{
    // A negative index, as from an emptied box, is ignored.
    if (index < 0)
        return;
    CboCity->clear();
    CityLong.clear();
    CityLat.clear();
    // The custom province has one city entry with default coordinates 120, 30. Unless places are
    // being loaded, the dialog opens; if it is accepted, CurRecord takes the custom place. The
    // entry is renamed to CurRecord's place name whether or not the dialog was accepted.
    if (index == kCustomProvince) {
        CboCity->addItem(QString::fromUtf8(kProvinces[kCustomProvince]));
        CboCity->setCurrentIndex(0);
        CityLong = {120};
        CityLat = {30};
        if (LoadingPlaces)
            return;
        TFrmCustomAddress dialog(prompter_, services_.appTools, *InitIni, &services_.uiFont, this);
        if (dialog.exec() == QDialog::Accepted) {
            const MAppSpace::CustomPlace& place = services_.appTools.customPlace();
            CurRecord.placeName = place.name;
            CurRecord.longitude = place.longitude;
            CurRecord.latitude = place.latitude;
            clearPlaceExtra();
        }
        showCustomPlaceName();
        return;
    }
    // Other provinces read their cities from dili.ini, keyed by the province's text. CityLong and
    // CityLat stay parallel to the city list, and the first city is then selected.
    for (const PlaceCoord& place : ProvincePlaces(diliIni(), CboProv->itemText(index).toStdString())) {
        CboCity->addItem(QString::fromStdString(place.name));
        CityLong.push_back(static_cast<float>(place.point.lonDeg));
        CityLat.push_back(static_cast<float>(place.point.latDeg));
    }
    if (CboCity->count() > 0) {
        CboCity->setCurrentIndex(0);
        selectCity(0);
    }
}

const IniFile& TFrmMain::diliIni()
{
    // One reader for the window: it parses the place table once and again
    // only when the file changed on disk (the coordinates dialog writes it).
    if (!DiliIni)
        DiliIni = std::make_unique<IniFile>(AppDir::path("dat/dili.ini"));
    return *DiliIni;
}

void TFrmMain::showCustomPlaceName()
{
    // The one entry of the custom province names the place the chart will use.
    if (customProvinceSelected() && CboCity->count() == 1)
        CboCity->setItemText(0, QString::fromStdString(CurRecord.placeName));
}

void TFrmMain::selectCity(int index)
{
    // For the custom province, no province, or an index beyond the coordinate vectors, CurRecord
    // is left unchanged.
    if (customProvinceSelected() || CboProv->currentIndex() < 0 || index < 0 ||
        index >= static_cast<int>(CityLong.size()))
        return;
    CurRecord.longitude = CityLong[index];
    CurRecord.latitude = CityLat[index];
    // The place name joins province and city with a hyphen, for example "浙江-杭州".
    CurRecord.placeName = (CboProv->currentText() + QStringLiteral("-") + CboCity->itemText(index)).toStdString();
    clearPlaceExtra();
}

void TFrmMain::searchPlace()
{
    const auto typed = prompter_.inputText("输入", "输入县、市、区名：");
    // A cancelled or empty input does nothing.
    if (!typed || typed->empty())
        return;
    const QString text = QString::fromStdString(*typed);
    const std::size_t width = gbkWidth(*typed);
    // Only the current province's city list is searched, and the first match is selected.
    for (int i = 0; i < CboCity->count(); ++i) {
        const QString city = CboCity->itemText(i);
        // The city must contain the text and be at most 2 GBK bytes wider. For example, 2 typed
        // characters are 4 bytes, so cities up to 6 bytes (3 characters) match.
        if (city.contains(text) && gbkWidth(city.toStdString()) <= width + 2) {
            CboCity->setCurrentIndex(i);
            selectCity(i);
            return;
        }
    }
}

void TFrmMain::stepYear(int position)
{
    // Arrow positions are internal years; the text field shows the user year.
    EdtYear->setText(QString::number(ToUserYear(position)));
}

} // namespace tovex
