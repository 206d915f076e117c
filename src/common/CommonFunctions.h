#pragma once

#include <QString>

class QAbstractItemModel;
class QelmError;

// Text, document-number and version helpers shared by the windows. The digits are the ASCII 0-9 only.

QString SomenteDigitos(const QString &texto);
QString CompletaZeros(const QString &texto, int tamanho);
QString CompletaBrancos(const QString &texto, int tamanho);
bool SoDigitos(const QString &texto);
bool TemNaoDigito(const QString &texto);

// Display masks over unformatted digits; empty for a blank input, the plan number then "./-".
QString FormataCnpj(const QString &cnpj);
QString FormataCpf(const QString &cpf);
QString FormataRegistroPlano(const QString &registro);

// tipo 0 is a CNPJ, 1 a CPF; shorter texts are padded with zeros. In a CNPJ a letter counts as its
// capital's code minus 48; any other non-digit counts as 0. Documento::Le is the rule the paths use.
bool ValidaCpfCnpj(const QString &texto, int tipo);
// Throws QelmError when the text, without blanks, is not a number.
bool ValidaCnes(const QString &texto);
// The check character of a fee payment document from its first 11 characters: a digit or "X";
// empty when there are fewer than 11. Throws QelmError for a non-digit.
QString DigitoDocumentoTaxa(const QString &documento);

// Jet's and SQLite's messages for the common failures, in Portuguese.
QString TraduzErroBanco(const QString &mensagem);
// An error's text for the user: the driver's own texts translated, the others as they are.
QString TraduzErro(const QelmError &erro);

// "2.0.1" or "201" for version 2.0.1 of the build.
QString VersaoAplicacao(bool comPontos);

// Lots whose plans are adapted without being split.
bool LoteSemDesdobramento(int codigoLote);

// Throws QelmError when the model refuses to remove its rows.
void EsvaziaTabela(QAbstractItemModel &tabela);
