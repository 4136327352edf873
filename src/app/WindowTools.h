// The window's tools beyond the row, each kept to the form's chart, session and settings: the
// chart's files and pictures, the markers, the survey's window. The form only holds them.
#pragma once

#include <QObject>
#include <QString>
#include <string>

class SurveyWindow;
class TForm1;

// "Файлы": the last build as a sweep file, the reference trace, the chart's pictures.
class ChartFiles : public QObject
{
    Q_OBJECT
public:
    explicit ChartFiles(TForm1& form);

    void SaveSweep();
    void AskReference();
    // A sweep file as the reference trace (the dialog's choice, or a file dropped on the chart).
    void OpenReference(const QString& path);
    void RemoveReference();
    void CopyImage();
    void SaveImage();
    // The folder of `path` kept for the next dialog; returns the path.
    std::string RememberFolder(const QString& path);

private:
    QString ImageCaption() const;
    TForm1& form_;
};

// The markers the menu and the keys place and remove; the chart keeps them, the band keeps
// them in the settings.
class MarkerTool : public QObject
{
    Q_OBJECT
public:
    explicit MarkerTool(TForm1& form);

    void PlaceAt(double khz);
    void AtMinimum();
    // On the resonance nearest `cursorKHz`.
    void AtResonance(double cursorKHz);
    void Remove(int index);
    void RemoveAll();
    void TogglePanel();
    // A marker changed on the chart: kept for the band, and shown.
    void Changed();

private:
    TForm1& form_;
};

// "Обзор диапазонов...": the survey's window, made when first asked for.
class SurveyTool : public QObject
{
    Q_OBJECT
public:
    explicit SurveyTool(TForm1& form);

    void Show();
    // A survey began or ended: "Старт" and the band list wait for it.
    void Busy(bool busy);
    // A surveyed band's sweep shown as "График" builds one, its band chosen in the list.
    void ShowBand(const QString& label, const std::string& text);

    SurveyWindow* Window = nullptr;

private:
    TForm1& form_;
};
