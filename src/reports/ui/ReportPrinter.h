#pragma once

class QPrinter;
class ReportPageSpool;

// Sends every page of a report to a printer, on A4 in the report's orientation.
class ReportPrinter {
public:
    // Throws QelmError when the printer cannot be started.
    static void print(ReportPageSpool &pages, QPrinter &printer);
};
