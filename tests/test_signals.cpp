// A logout, a shutdown or kill ends the window as its close button does. Its own program:
// after a signal no box waits for an answer, for the rest of the process.
#include <QTimer>
#include <csignal>

#include "Behaviour.h"
#include "Dialogs.h"
#include "WindowFixture.h"

namespace {

class Signals : public WindowTest
{
};

TEST_F(Signals, TerminationClosesTheWindowAndKeepsTheSettings)
{
    for (int number : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(number);
        form.reset();
        Start();
        CloseOnTerminationSignals(*form);
        const bool swr = form->CheckBox1->isChecked();
        Click(form->CheckBox1);
        form->Edit1->setText(QString::number(number));
        // The first signal comes while a box waits for an answer: it is closed unanswered.
        QTimer::singleShot(200, [number] { std::raise(number); });
        ShowInformation("Идет сканирование.");
        ASSERT_TRUE(WaitFor([&] { return !form->isVisible(); }, 5000));
        const std::string saved = ReadFile(ConfigPath());
        EXPECT_NE(saved.find(std::string("swr=") + (swr ? "0" : "1")), std::string::npos) << saved;
        EXPECT_NE(saved.find("numb=" + std::to_string(number)), std::string::npos) << saved;
    }
}

} // namespace
