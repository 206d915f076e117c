#pragma once

#include <QString>

// The window jobs of qelm-bench: each opens the folder as the program does, drives one window
// offscreen as a user would and prints the milliseconds the window took to be ready. The process
// as a whole is what scripts/bench.sh times beside the same job through qelm-cli.
namespace TrabalhosJanela {

// The submission window from opening to its list after the first check.
int PrimeiraCritica(const QString &pasta);
// The plan maintenance window's first screen.
int ManutencaoPlano(const QString &pasta);
// The plan-information window on the plan with the most municipality and network links.
int InfoPlano(const QString &pasta);
// The lookup dialog over every establishment, as the establishment register opens it.
int Consulta(const QString &pasta);
// The preview of the establishment list: its first page, then its last.
int Previa(const QString &pasta);

} // namespace TrabalhosJanela
