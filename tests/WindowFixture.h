#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

#include "Helpers.h"
#include "TApdComPort.h"
#include "TChart.h"
#include "Unit1.h"

// The window started in a temporary directory (the data file's home) with its own config.ini.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        oldDir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.Path());
        // What the window keeps in the home folder stays in the test's.
        oldHome_ = qgetenv("HOME");
        qputenv("HOME", QByteArray::fromStdString(dir.Path()));
        boxGuard_ = std::make_unique<UnexpectedBoxGuard>();
    }
    void TearDown() override
    {
        form.reset();
        boxGuard_.reset();
        std::filesystem::current_path(oldDir_);
        qputenv("HOME", oldHome_);
    }
    // Starts the window with config.ini holding `config`.
    TForm1& Start(const std::string& config = "")
    {
        if (!config.empty())
            WriteFile(ConfigPath(), config);
        form = std::make_unique<TForm1>(ConfigPath());
        form->show();
        return *form;
    }
    // The live drawing's progress line; empty while it is hidden.
    QString ProgressLine()
    {
        for (int i = 0; i < form->Chart1->itemCount(); ++i)
            if (auto* text = qobject_cast<QCPItemText*>(form->Chart1->item(i));
                text && text->objectName() == "LiveProgress")
                return text->visible() ? text->text() : QString();
        return {};
    }
    std::string ConfigPath() const { return dir.File("config.ini"); }
    // The folder the test started in (the build's), for what a test keeps to be looked at.
    std::string StartFolder() const { return oldDir_.string(); }
    void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // "Старт", the `bytes` of the sweep received, "График".
    void SweepAndBuild(int bytes)
    {
        Click(form->Button1);
        ASSERT_TRUE(WaitFor(
            [&] {
                return form->ForTests().Received.ReceivedByteCount + form->Com1->InBuffUsed() >=
                       bytes;
            },
            20000));
        Click(form->Button2);
    }
    // Selects a band as a user does, through the list.
    void ChooseBand(const QString& label)
    {
        form->ComboBox1->setCurrentIndex(form->ComboBox1->findText(label));
    }

    TempDir dir;
    std::unique_ptr<TForm1> form;

private:
    std::filesystem::path oldDir_;
    QByteArray oldHome_;
    std::unique_ptr<UnexpectedBoxGuard> boxGuard_;
};
