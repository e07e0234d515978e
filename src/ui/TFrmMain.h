#pragma once
#include <QMainWindow>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTextEdit;
class QToolButton;
class QTreeWidget;

namespace tovex {

class Prompter;

// The program's main window: the case tree on the left, the report tabs over
// the comment pane in the centre, the input panel on the right.
class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmMain(Prompter& prompter, QWidget* parent = nullptr);

    // Menu actions, reachable by object name for later features and tests.
    QAction* action(const QString& objectName) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    QWidget* buildInputPanel();
    QWidget* buildCentre();
    void fillInputLists();
    QAction* addAction(QMenu* menu, const QString& text, const QString& objectName, bool enabled = false);

    Prompter& prompter_;

    // Input panel
    QPushButton* BtoNew = nullptr;
    QToolButton* BtoFast = nullptr;
    QLineEdit* EdtYear = nullptr;
    QSpinBox* UpYear = nullptr;
    QComboBox* CboM = nullptr;
    QComboBox* CboD = nullptr;
    QComboBox* CboH = nullptr;
    QComboBox* CboMinute = nullptr;
    QRadioButton* RdoGong = nullptr;
    QRadioButton* RdoNong = nullptr;
    QCheckBox* ChkRun = nullptr;
    QRadioButton* RdoMan = nullptr;
    QRadioButton* RdoWoman = nullptr;
    QLineEdit* EdtName = nullptr;
    QComboBox* CboProv = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QComboBox* CboCity = nullptr;
    QComboBox* CboLiuNian = nullptr;
    QToolButton* SbtoSave = nullptr;
    QPushButton* BtnPai = nullptr;
    QPushButton* BtoLiuPan = nullptr;

    // Tree and panes
    QTreeWidget* Tree = nullptr;
    QTabWidget* PageMain = nullptr;
    QTextEdit* RedtTovex = nullptr;
    QTextEdit* RedtXian = nullptr;
    QTextEdit* RedtPingYu = nullptr;
    QSplitter* mainSplitter_ = nullptr;
    QSplitter* centreSplitter_ = nullptr;
};

} // namespace tovex
