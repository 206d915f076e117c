#pragma once

#include <QString>

// Names the windows of the shell print about the program itself.
namespace ShellTexts {
inline const QString sigla = QStringLiteral("Qelm");
inline const QString nomeCompleto = QStringLiteral("Sistema de Qelm");
} // namespace ShellTexts
