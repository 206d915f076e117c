#pragma once

#include <QJsonArray>
#include <QList>

#include "submission/ErroCarga.h"

// How the submission commands print a run's error list.
namespace SubmissionOutput {

// One line per error: sequence, field, message, plan number and name.
void printErrors(const QList<ErroCarga> &erros);
QJsonArray toJson(const QList<ErroCarga> &erros);

} // namespace SubmissionOutput
