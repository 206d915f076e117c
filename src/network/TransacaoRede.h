#pragma once

#include <functional>
#include <optional>

#include <QString>

class TDmConexao;

// Runs escreve in one transaction of the connection. A database failure rolls it back and answers
// the driver's text for the caller to show; any other failure rolls it back and goes on up.
std::optional<QString> GravaEmTransacao(TDmConexao &conexao, const std::function<void()> &escreve);
