#pragma once

class QWidget;
class ReportDocument;
class ReportRowSource;
struct ReportDefinition;

// Where every report of the program is shown: a new preview window, modal, freed when it closes.
class ReportPreview {
public:
    // Lays the report out while showing it; returns when the user closes the preview.
    static void show(const ReportDefinition &definition, ReportRowSource &rows, QWidget *parent = nullptr);
    static void show(const ReportDocument &document, QWidget *parent = nullptr);
};
