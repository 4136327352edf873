/*
 * Carries out the commands on the chart's files and pictures, its markers and the band survey,
 * working through one form's chart, session and settings. A path picked in a dialog passes through
 * RememberFolder, which updates the settings and an open survey window, so later dialogs start in
 * the same folder. Markers live on the chart, and Changed copies them into the settings under the
 * band chosen in the list. A surveyed sweep comes back from its window as text and is built in the
 * form's session once its band is chosen.
 */
#include "WindowTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "Behaviour.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Failure.h"
#include "SurveyWindow.h"
#include "SweepFileOps.h"
#include "TChart.h"
#include "ToolsMenu.h"
#include "Tuning.h"
#include "Unit1.h"

ChartFiles::ChartFiles(TForm1& form) : QObject(&form), form_(form) {}

void ChartFiles::SaveSweep()
{
    RequireBuiltSweep(form_.Session->Store); // said before a file is chosen, not after
    // An empty path means nothing was chosen, and then neither the file nor the remembered folder
    // changes. RememberFolder is evaluated before SaveSweepAs starts, so the folder is kept even
    // if the save throws.
    if (const QString path =
            AskSweepPath(&form_, form_.Own.Files.Folder, form_.ComboBox1->currentText());
        !path.isEmpty())
        SaveSweepAs(RememberFolder(path), form_.Session->Store);
}

void ChartFiles::AskReference()
{
    const QString path = AskReferencePath(&form_, form_.Own.Files.Folder);
    if (!path.isEmpty())
        OpenReference(path);
}

void ChartFiles::OpenReference(const QString& path)
{
    RememberFolder(path);
    // The file is read before SetReference is entered, so if reading throws, the chart keeps the
    // reference it had.
    form_.Chart1->SetReference(ReferenceFromFile(path.toStdString()), form_.Shown());
    form_.ShowMarkers();
}

void ChartFiles::RemoveReference()
{
    form_.Chart1->ClearReference();
    form_.ShowMarkers();
}

std::string ChartFiles::RememberFolder(const QString& path)
{
    // Only the directory is kept: "/data/a.txt" leaves "/data".
    form_.Own.Files.Folder = QFileInfo(path).absolutePath().toStdString();
    // The survey window holds its own copy of the folder and is null until first shown.
    if (form_.Survey->Window)
        form_.Survey->Window->Folder = form_.Own.Files.Folder;
    return path.toStdString();
}

QString ChartFiles::ImageCaption() const
{
    return PictureCaption(form_.ComboBox1->currentText(), QDateTime::currentDateTime(),
                          form_.Chart1->PreviousShown());
}

void ChartFiles::CopyImage()
{
    CopyChartImage(*form_.Chart1, ImageCaption());
}

void ChartFiles::SaveImage()
{
    if (const QString path =
            AskImagePath(&form_, form_.Own.Files.Folder, form_.ComboBox1->currentText());
        !path.isEmpty())
        SaveChartImage(*form_.Chart1, RememberFolder(path), ImageCaption());
}

MarkerTool::MarkerTool(TForm1& form) : QObject(&form), form_(form) {}

void MarkerTool::PlaceAt(double khz)
{
    if (!form_.Chart1->AddMarker(khz))
        throw Failure(
            TForm1::tr("Маркеров может быть не больше %1: уберите один, чтобы поставить новый")
                .arg(TChart::MostMarkers)
                .toStdString());
}

void MarkerTool::AtMinimum()
{
    PlaceAt(MinimumForMarker(form_.Result->Analysis));
}

void MarkerTool::AtResonance(double cursorKHz)
{
    PlaceAt(ResonanceForMarker(form_.Result->Analysis, cursorKHz));
}

void MarkerTool::Remove(int index)
{
    form_.Chart1->RemoveMarker(index);
}

void MarkerTool::RemoveAll()
{
    // The chart is emptied first, because Changed reads its list back and so clears the band's
    // saved markers too.
    form_.Chart1->SetMarkers({});
    Changed();
}

void MarkerTool::TogglePanel()
{
    form_.Own.Chart.MarkerPanel = !form_.Own.Chart.MarkerPanel;
    form_.ShowMarkers();
}

void MarkerTool::Changed()
{
    form_.Own.Markers.Set(BandOf(*form_.ComboBox1), form_.Chart1->Markers());
    form_.ShowMarkers();
}

SurveyTool::SurveyTool(TForm1& form) : QObject(&form), form_(form) {}

void SurveyTool::Show()
{
    // Made once; later calls show the same window. It starts from the saved bands and folder, and
    // its signals write changes back to the settings. ShowBand can throw and Qt does not support
    // exceptions leaving a slot, hence Guarded.
    if (!Window) {
        OwnSettings& own = form_.Own;
        Window = new SurveyWindow(*form_.Session, own.Survey.Bands, own.Files.Folder, &form_);
        Window->Region = own.Chart.Region;
        connect(Window, &SurveyWindow::BandsChosen, this,
                [&own](const std::vector<std::string>& bands) { own.Survey.Bands = bands; });
        connect(Window, &SurveyWindow::FolderUsed, this,
                [&own](const std::string& folder) { own.Files.Folder = folder; });
        connect(Window, &SurveyWindow::Busy, this,
                [this](bool busy) { Guarded([&] { Busy(busy); }); });
        connect(Window, &SurveyWindow::BandWanted, this,
                [this](const QString& label, const std::string& text) {
                    Guarded([&] { ShowBand(label, text); });
                });
    }
    ShowToolWindow(*Window);
}

void SurveyTool::Busy(bool busy)
{
    if (busy)
        form_.StopLiveDrawing();
    // "График" would take the survey's bytes from the port, "Измен." the port itself.
    for (QWidget* control : std::initializer_list<QWidget*>{
             form_.Button1, form_.Button2, form_.ComboBox1, form_.Button5, form_.Edit1})
        control->setEnabled(!busy);
    // The menu has its own entries for these actions, which would otherwise stay usable while the
    // buttons are off.
    form_.Tools->Start->setEnabled(!busy);
    form_.Tools->Build->setEnabled(!busy);
}

void SurveyTool::ShowBand(const QString& label, const std::string& text)
{
    // Refused before the band or the session is touched, so a click during a survey changes
    // nothing.
    if (form_.Session->Survey.Running())
        throw Failure(
            TForm1::tr("Идет обзор диапазонов: дождитесь его конца и щелкните строку снова")
                .toStdString());
    ::ShowBand(*form_.ComboBox1, label); // a band change: the sweeps before go
    // Built after the band change: in the other order that change would drop this sweep as well.
    form_.Session->BuildText(text);
}
