#pragma once

#include <functional>

class QWidget;
struct PreparedReport;
class ReportDocument;
class ReportRowSource;
struct ReportDefinition;

// Where every report of the program is shown: a new preview window, modal, freed when it closes.
class ReportPreview {
public:
    // Lays the report out while showing it; returns when the user closes the preview.
    static void show(const ReportDefinition &definition, ReportRowSource &rows, QWidget *parent = nullptr);
    static void show(const ReportDocument &document, QWidget *parent = nullptr);
    // Prepares the report under the hourglass, restored also when preparing fails, then shows it.
    static void show(const std::function<PreparedReport()> &prepare, QWidget *parent = nullptr);
    // Straight to the default printer, without a preview, under the hourglass; throws QelmError
    // when there is no printer.
    static void print(const std::function<PreparedReport()> &prepare);
};
