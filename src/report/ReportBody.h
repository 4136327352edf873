// The report's sections in order, each a piece of simple HTML (what Qt's rich text reads as
// well as a browser) or a picture, shared by the HTML file and the PDF.
#pragma once

#include <QString>
#include <vector>

#include "ReportFigure.h"

struct ShareReport;

struct ReportBlock
{
    QString Html;     // when Picture is -1
    int Picture = -1; // an index into Pictures
    bool Wide = true; // the picture takes the page's width; else at most half of it
    QString Heading;  // the picture's heading, kept on its page
    int Narrow = -1;  // the same drawn for a phone's width, or -1
};

struct ReportBody
{
    QString Title, Language;
    std::vector<ReportBlock> Blocks;
    std::vector<Figure> Pictures;
};

ReportBody BodyOf(const ShareReport& report);
