/*
 * Drives the main window against a scripted serial device and compares the files it writes, the
 * message boxes it shows and the traces on its chart with exact expected values. A test that needs
 * a sweep first calls Start with a config naming the device, then creates a BoxAnswerer, then
 * calls Build, because the clicks inside Build raise boxes that must be answered. Files go to the
 * fixture's temporary directory, so one test can check both what was written and what was left
 * alone. Number formatting and suggested dialog paths are tested without a window.
 */
#include "WindowFixture.h"
#include "WindowTools.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>

#include "DataExport.h"
#include "Dialogs.h"
#include "Failure.h"
#include "SweepFileOps.h"

namespace {

TEST(Export, SwrFormatting)
{
    // Halves look rounded down because the nearest float lies just below them: 1.005f is about
    // 1.00499999, so it gives 1.00. Only seven significant digits are kept and the rest is padded,
    // so 123456.78f ends in .80. Above 9999999 the form changes to an exponent of at least two
    // digits, and a value that rounds to zero loses its minus sign.
    const std::pair<float, const char*> cases[] = {
        {1.1f, "1.10"},
        {3.0f, "3.00"},
        {1.005f, "1.00"},
        {-1.1f, "-1.10"},
        {0.0f, "0.00"},
        {-0.0f, "0.00"},
        {-0.001f, "0.00"},
        {0.005f, "0.00"},
        {0.006f, "0.01"},
        {1.25f, "1.25"},
        {9.995f, "9.99"},
        {9.996f, "10.00"},
        {123456.78f, "123456.80"},
        {9999999.0f, "9999999.00"},
        {12345678.9f, "1.234568E07"},
        {1e30f, "1E30"},
        {-2.5e10f, "-2.5E10"},
        {3.4028235e38f, "3.402823E38"},
        {1e-40f, "0.00"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatSwr(value), text) << value;
}

class Files : public WindowTest
{
protected:
    // "Старт", a scripted analyser sends `text`, "График"; a BoxAnswerer must be alive.
    void Build(Pty& pty, const std::string& text)
    {
        Click(form->Button1);
        pty.Read(20);
        pty.Write(text);
        // Counts bytes still in the port's buffer together with those already taken from it, since
        // how they are split at a given moment depends on timing.
        WaitFor([&] {
            return form->Com1->InBuffUsed() + form->ForTests().Received.ReceivedByteCount >=
                   static_cast<qint64>(text.size());
        });
        Click(form->Button2);
        // A fatal assertion in a helper leaves only the helper; the calling test runs on.
        ASSERT_TRUE(form->ForTests().Store.CurrentSweep.Built);
    }
};

// A 23-byte header, records of 17 bytes each (SWR, R, X) and an empty line. F0 is in tenths of a
// kHz, so 10000 means a start at 1000 kHz; the records carry no frequency of their own.
const std::string ThreePoints = "F0= 10000 N     3 S 2\r\n"
                                "1.1    50 -12  \r\n"
                                "3      75   0  \r\n"
                                "1.25  100  15  \r\n\r\n";
// The same points as exported: kHz, SWR with two decimals, R, X. The frequencies follow from the
// header, 1000 kHz and then 100 kHz more for each record.
const std::string ThreeLines = "1000 ; 1.10 ; 50 ; -12\r\n"
                               "1100 ; 3.00 ; 75 ; 0\r\n"
                               "1200 ; 1.25 ; 100 ; 15\r\n";

TEST_F(Files, ExportWritesTheLastBuildExactly)
{
    Pty pty;
    Start(PortsSection(2, pty.Device()));
    EXPECT_EQ(form->ForTests().DataFilePath, dir.File("curent_data.txt"));
    BoxAnswerer boxes;
    Build(pty, ThreePoints);
    // The index is zero-based, so three points end at 2.
    ASSERT_EQ(form->ForTests().Store.LastPointIndex, 2);

    boxes.Clear();
    Click(form->Button3);
    EXPECT_EQ(boxes.Texts(), QStringList{"Файл сохранен"});
    EXPECT_EQ(ReadFile(dir.File("curent_data.txt")), ThreeLines);
    Click(form->Button3);
    EXPECT_EQ(ReadFile(dir.File("curent_data.txt")), ThreeLines) << "replaced, not appended";

    // A new "Старт": nothing built for the sweep now current, so nothing is written.
    boxes.Clear();
    Click(form->Button1);
    Click(form->Button3);
    // The first box is the notice that the scan's start raises, the second is the export's
    // refusal.
    ASSERT_EQ(boxes.Texts().size(), 2);
    EXPECT_EQ(boxes.Texts()[1],
              ErrorBoxText(QString::fromStdString(NothingToExportMessage().Russian())));
    EXPECT_EQ(ReadFile(dir.File("curent_data.txt")), ThreeLines);

    // A build of no points writes an empty file.
    Build(pty, "F0= 10000 N     0 S 2\r\n");
    // A header announcing 0 points still counts as built, so the export goes ahead and replaces
    // the three earlier lines with nothing, unlike the refusal above, which left them in place.
    Click(form->Button3);
    EXPECT_EQ(boxes.Texts().last(), "Файл сохранен");
    EXPECT_EQ(ReadFile(dir.File("curent_data.txt")), "");
}

TEST_F(Files, ExportBeforeAnyBuildWritesNothing)
{
    Start();
    // Stands for a file left by an earlier session, which a refused export must not truncate.
    WriteFile(dir.File("curent_data.txt"), "earlier");
    BoxAnswerer boxes;
    Click(form->Button3);
    EXPECT_EQ(boxes.Texts(), QStringList{ErrorBoxText(
                                 QString::fromStdString(NothingToExportMessage().Russian()))});
    EXPECT_EQ(ReadFile(dir.File("curent_data.txt")), "earlier");
}

// Makes the temporary directory unwritable even for root, or says why it cannot.
class ReadOnly
{
public:
    explicit ReadOnly(const std::string& dir) : dir_(dir)
    {
        // Root is not held back by permission bits, so for root the directory gets the immutable
        // attribute instead; for other users mode 0555 is enough.
        if (geteuid() == 0)
            locked_ = system(("chattr +i '" + dir + "' 2>/dev/null").c_str()) == 0;
        else
            locked_ = chmod(dir.c_str(), 0555) == 0;
    }
    // Runs when the test body ends, also after a skip or a fatal assertion, so the directory is
    // writable again before the fixture that owns it is torn down.
    ~ReadOnly()
    {
        if (geteuid() == 0)
            system(("chattr -i '" + dir_ + "' 2>/dev/null").c_str());
        else
            chmod(dir_.c_str(), 0755);
    }
    // False when chattr or chmod failed; the test must then skip, as its writes would succeed.
    bool Locked() const { return locked_; }

private:
    std::string dir_;
    bool locked_ = false;
};

TEST_F(Files, ReadOnlyDirectoryKeepsBothFilesWhole)
{
    Pty pty;
    Start(PortsSection(2, pty.Device()));
    BoxAnswerer boxes;
    Build(pty, ThreePoints);
    // The earlier export and the copy of the config have to be made before the lock, which forbids
    // new files in the directory.
    WriteFile(dir.File("curent_data.txt"), "earlier\r\n");
    const std::string config = ReadFile(ConfigPath());
    ReadOnly lock(dir.Path());
    if (!lock.Locked())
        GTEST_SKIP() << "this file system cannot make a directory read-only for root (chattr)";

    boxes.Clear();
    // Only the directory is locked; the file in it stays writable. A save that overwrote the file
    // in place would succeed here, so the expected error depends on the write needing a new
    // directory entry.
    Click(form->Button3);
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_TRUE(boxes.Texts()[0].startsWith("Не удалось записать файл " +
                                            QString::fromStdString(dir.File("curent_data.txt"))))
        << boxes.Texts()[0].toStdString();
    EXPECT_EQ(ReadFile(dir.File("curent_data.txt")), "earlier\r\n");

    // Makes the settings in the window differ from those on disk, so an unchanged config shows
    // that nothing was written.
    form->CheckBox1->setChecked(false);
    EXPECT_FALSE(form->close()) << "the window stays open, so the settings are not lost";
    ASSERT_EQ(boxes.Texts().size(), 2);
    EXPECT_EQ(boxes.Texts()[1], QString::fromStdString("Unable to write to " + ConfigPath()) + ".");
    EXPECT_EQ(ReadFile(ConfigPath()), config);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->close()) << "asked again, it closes (the box said the settings are lost)";
    // One box from the export and one from each of the two attempts to close.
    EXPECT_EQ(boxes.Texts().size(), 3);
}

TEST_F(Files, SettingsSurviveARestart)
{
    Start("; kept\r\n[ports]\r\nCOM9=/dev/null\r\n");
    Click(form->CheckBox2);
    form->Edit1->setText("9");
    form->ComboBox1->setEditText("Заданный");
    form->close();
    // The five settings in their sections, then the window's own sections after them.
    const std::string saved = ReadFile(ConfigPath());
    // The band name is stored in Windows-1251, one byte per letter, so the eight letters typed
    // above become eight bytes. The comment and the COM9 line must come through the rewrite
    // untouched.
    const std::string five = "; kept\r\n[ports]\r\nCOM9=/dev/null\r\n[show]\r\nswr=1\r\n"
                             "akt=0\r\nreakt=1\r\n[com]\r\nnumb=9\r\n[band]\r\n"
                             "line=\xC7\xE0\xE4\xE0\xED\xED\xFB\xE9\r\n";
    EXPECT_EQ(saved.substr(0, five.size()), five);
    EXPECT_EQ(saved.substr(five.size(), 10), "[window]\r\n");
    // The old window has to go first, so that the next one can take its state only from the config
    // file.
    form.reset();
    Start();
    EXPECT_TRUE(form->CheckBox1->isChecked());
    EXPECT_FALSE(form->CheckBox2->isChecked());
    EXPECT_EQ(form->Edit1->text(), "9");
    EXPECT_EQ(form->ComboBox1->currentText(), "Заданный");
    // Loading an unticked box is not a user's change, so no redraw is offered.
    EXPECT_FALSE(form->Button4->isEnabled());
}

} // namespace

namespace {

TEST_F(Files, SavedSweepsAndTheReferenceTrace)
{
    Pty pty;
    Start(PortsSection(2, pty.Device()));
    BoxAnswerer boxes;
    form->ComboBox1->setEditText("1-10 MHz");
    try {
        SaveSweepAs(dir.File("early.s1p"), form->ForTests().Store);
        ADD_FAILURE() << "saved before any graph build";
    } catch (const Failure& f) {
        EXPECT_EQ(f.Message(), NothingToExportMessage().Russian());
    }
    Build(pty, ThreePoints);
    // The extension chooses the format: .txt gives the same lines as the export button, while .s1p
    // is used below as a reference.
    SaveSweepAs(dir.File("sweep.txt"), form->ForTests().Store);
    EXPECT_EQ(ReadFile(dir.File("sweep.txt")), ThreeLines) << "the export's own format";
    SaveSweepAs(dir.File("sweep.s1p"), form->ForTests().Store);

    form->Files->OpenReference(QString::fromStdString(dir.File("sweep.s1p")));
    // Adds the SWR and R points of the reference: three of each make 6, and 3 remain once SWR is
    // unticked and redrawn.
    auto referenceCount = [&] {
        return form->Chart1->ReferenceGraph(TChart::RefSwr)->dataCount() +
               form->Chart1->ReferenceGraph(TChart::RefR)->dataCount();
    };
    EXPECT_EQ(referenceCount(), 6);
    EXPECT_EQ(form->Chart1->ItemsForTests().ReferenceCaption->text(), "Опорная кривая: sweep.s1p");
    // The SWR of an .s1p reference follows from its impedance: 75 ohms against 50 gives 1.50, not
    // the 3.00 the analyser sent for this point.
    EXPECT_TRUE(form->Chart1->ReadoutAt(1100).contains("Опорная: 1100 кГц\nКСВ 1.50  R 75  X 0"))
        << form->Chart1->ReadoutAt(1100);

    Build(pty, ThreePoints);
    EXPECT_EQ(referenceCount(), 6) << "kept through a graph build";
    Click(form->CheckBox1);
    Click(form->Button4);
    EXPECT_EQ(referenceCount(), 3) << "follows the redraw: no SWR";
    ChooseBand("20 m");
    // The band change empties the sweep's own curve, while the reference, which belongs to no
    // band, stays.
    EXPECT_EQ(form->Chart1->Series(1).Count(), 0);
    EXPECT_EQ(referenceCount(), 3) << "kept through a band change";

    form->Files->RemoveReference();
    EXPECT_EQ(referenceCount(), 0);
    EXPECT_FALSE(form->Chart1->ItemsForTests().ReferenceCaption->visible());

    // A file dropped on the chart opens as the reference.
    QMimeData dragged;
    dragged.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir.File("sweep.txt")))});
    // The event holds only a pointer to the mime data, so `dragged` must outlive it.
    QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    // Straight to the chart: the application passes a drop on only during a real drag.
    static_cast<QObject*>(form->Chart1)->event(&drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(form->Chart1->ItemsForTests().ReferenceCaption->text(), "Опорная кривая: sweep.txt");
    form->Files->RemoveReference();

    // A reference of another band says where it lies, as long as a sweep sets the axes.
    Build(pty, ThreePoints);
    // The first column is in Hz, the caption in kHz: 7000000 becomes 7000.
    WriteFile(dir.File("forty.csv"), "7000000,1.5,50,0\n7300000,2,60,10\n");
    form->Files->OpenReference(QString::fromStdString(dir.File("forty.csv")));
    EXPECT_EQ(form->Chart1->ItemsForTests().ReferenceCaption->text(),
              "Опорная кривая: forty.csv — вне диапазона сканирования (7000–7300 кГц)");
    ChooseBand("40 m");
    EXPECT_EQ(form->Chart1->ItemsForTests().ReferenceCaption->text(), "Опорная кривая: forty.csv");
    form->Files->RemoveReference();

    WriteFile(dir.File("bad.csv"), "1,2\n");
    // The row has too few columns. The previous reference was removed just before, so a count of 0
    // afterwards proves that the failed load added nothing.
    EXPECT_THROW(form->Files->OpenReference(QString::fromStdString(dir.File("bad.csv"))), Failure);
    EXPECT_EQ(referenceCount(), 0) << "nothing loaded in part";
}

} // namespace

namespace {

TEST(FileDialogs, StartAtHomeThenTheLastFolderWithANameThatSaysWhatAndWhen)
{
    TempDir dir;
    const QDateTime when({2026, 12, 15}, {21, 30});
    const QString home = QDir::homePath();
    // The band becomes part of a file name: spaces, dots and slashes are dropped, so "../../etc/x"
    // gives "etcx" and cannot leave the folder, while Cyrillic letters stay. An empty band becomes
    // "sweep", and an empty or vanished folder falls back to home.
    const struct
    {
        std::string folder;
        QString band, extension, path;
    } cases[] = {
        {"", "20 m", "s1p", home + "/20m-2026-12-15-2130.s1p"},
        {dir.Path(), "1-10 MHz", "png",
         QString::fromStdString(dir.Path()) + "/1-10MHz-2026-12-15-2130.png"},
        {dir.Path(), "Заданный", "s1p",
         QString::fromStdString(dir.Path()) + "/Заданный-2026-12-15-2130.s1p"},
        {dir.File("gone"), "../../etc/x", "csv", home + "/etcx-2026-12-15-2130.csv"},
        {"", "", "s1p", home + "/sweep-2026-12-15-2130.s1p"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.band.toStdString());
        EXPECT_EQ(SuggestedPath(c.folder, c.band, when, c.extension), c.path);
    }
    EXPECT_EQ(StartFolder(""), home);
    EXPECT_EQ(StartFolder(dir.Path()), QString::fromStdString(dir.Path()));
}

} // namespace
