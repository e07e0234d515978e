#include "ui/AppSetup.h"

#include <QApplication>
#include <gtest/gtest.h>

// Window tests run on the offscreen platform with one application object.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tovex::PrepareApplication(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
