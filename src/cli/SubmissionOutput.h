#pragma once

#include <QJsonArray>
#include <QList>

#include "submission/ErroCarga.h"
#include "submission/ProblemasArquivo.h"

// How the submission commands print a run's error list.
namespace SubmissionOutput {

// One line per error: sequence, field, message, plan number and name.
void printErrors(const QList<ErroCarga> &erros);
QJsonArray toJson(const QList<ErroCarga> &erros);

// One line per problem of a submission file, then how many were not kept, if any.
void printProblems(const ProblemasArquivo &problemas);
QJsonArray toJson(const ProblemasArquivo &problemas);

} // namespace SubmissionOutput
