/*
 * Tests ImportacaoEstabelecimentos, which reads a fixed-width text file of establishments into
 * TB_Estab_Saude. It inserts new establishments, updates matched ones and refuses bad lines, with
 * errors listed per field. Campos builds one 118-character line from padded fields. casos lists
 * one line per rule, each with a unique name, its expected outcome, its errors and some stored
 * columns. initTestCase imports every case once into a shared demo copy under a fixed clock, and
 * linhas then checks each case by its line number and name. The remaining tests import their own
 * files into fresh copies: counts, messages, encodings, a mid-run database failure, the error-list
 * limit and check digits.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "bench/generator/CheckDigits.h"
#include "common/CommonFunctions.h"
#include "common/Documento.h"
#include "data/TDmConexao.h"
#include "data/modules/SqlRows.h"
#include "data/modules/TDMReqInfo.h"
#include "network/CriticaLinhaEstabelecimento.h"
#include "network/ImportacaoEstabelecimentos.h"
#include "network/LinhaEstabelecimento.h"
#include "network/TDmHospital.h"
#include "platform/Cp1252.h"
#include "platform/PtBr.h"
#include "platform/Relogio.h"
#include "support/DemoCopy.h"
#include "support/ScriptedPrompter.h"

namespace {

using Desfecho = ImportacaoEstabelecimentos::Desfecho;

// The fields of one line, each padded to its column width.
struct Campos {
    QString documento;
    QString nome;
    // The defaults make a class 3 line with a direct contract, a municipality and both dates. A
    // case only has to fill documento and nome.
    QString relacao = QStringLiteral("2000");
    QString municipio = QStringLiteral("3550308");
    QString tipo = QStringLiteral("D");
    QString dataContrato = QStringLiteral("01012010");
    QString cnes;
    QString dataVinculo = QStringLiteral("01022010");
    QString classificacao = QStringLiteral("3");
    QString intermediaria;
    QString disponibilidade = QStringLiteral("P");
    QString urgencia;

    QString linha() const
    {
        // The widths add up to 118 (14 + 60 + 4 + 7 + 1 + 8 + 7 + 8 + 1 + 6 + 1 + 1).
        // leftJustified pads but never cuts, so a longer field shifts every later one.
        return documento.leftJustified(14) + nome.leftJustified(60) + relacao.leftJustified(4) +
               municipio.leftJustified(7) + tipo.leftJustified(1) + dataContrato.leftJustified(8) +
               cnes.leftJustified(7) + dataVinculo.leftJustified(8) + classificacao.leftJustified(1) +
               intermediaria.leftJustified(6) + disponibilidade.leftJustified(1) + urgencia.leftJustified(1);
    }
};

QString cnpj(int raiz)
{
    // Each raiz gives a different CNPJ built with its check digits, so lines from different roots
    // never match each other.
    return CheckDigits::cnpj(90000000 + raiz, 1);
}

// A hospital (classification 1) that passes every check.
Campos outro(const QString &nome, int raiz);

Campos hospitalValido(const QString &nome, int raiz)
{
    // Starts from the class 3 line and adds what a hospital must also carry: a CNES, availability
    // T and urgency S.
    Campos c = outro(nome, raiz);
    c.classificacao = QStringLiteral("1");
    // The CNES is numbered from its own offset, so each hospital root also gets a distinct CNES.
    c.cnes = CheckDigits::cnes(500000 + raiz);
    c.disponibilidade = QStringLiteral("T");
    c.urgencia = QStringLiteral("S");
    return c;
}

// Another establishment (classification 3) that passes every check.
Campos outro(const QString &nome, int raiz)
{
    Campos c;
    c.documento = cnpj(raiz);
    c.nome = nome;
    return c;
}

// Takes the fields by value, so the line built by h or o is left untouched and only the returned
// copy changes.
template <typename F> Campos com(Campos c, F muda)
{
    muda(c);
    return c;
}

// Inserted means a new row with an id above 30, Atualizada an existing demo row with an id of 30
// or less, and Recusada no row at all.
enum class Esperado { Inserida, Atualizada, Recusada };

// One line of the shared file, with how linhas finds its row and judges it.
struct Caso {
    QString linha;
    QString nome; // unique per case: how the test finds the row the line wrote
    Esperado esperado;
    QStringList erros; // "field: message", in order
    // An invalid QVariant means the column must be NULL. Any other value must match exactly.
    QVariantMap colunas = {}; // stored values worth checking
};

// Demo establishments the cases update: 8 registered here; 5 and 18 received from the regulator,
// given here a document other than the one received.
const QString kDocumentoKdv5 = CheckDigits::cnpj(80000005, 1);
// ImportacaoDosCasos writes both documents to the demo rows before the import, so the lines below
// reach establishments 5 and 18 through them.
const QString kDocumentoKdv18 = CheckDigits::cnpj(80000018, 1);

// The list is rebuilt on every call. raiz restarts at zero each time, so the lines come out
// identical, which lets linhas index a fresh list with its row number.
QList<Caso> casos()
{
    const QString cnpjInvalido = QStringLiteral("CNPJ: CNPJ/CPF do Estabelecimento de Saúde inválido.");
    const QString kdv = QStringLiteral("CNPJ/CPF e Nome/Razão Social: Estabelecimento \"Enviado pela KDV\" não podem ter "
                                       "os campos CNPJ/CPF e Nome/Razão Social alterados simultaneamente.");
    const QString cpf = CheckDigits::cpf(123456789);
    int raiz = 0;
    // h and o number their lines through raiz. A braced list is evaluated left to right, so the
    // numbering follows the written order and every case gets its own document.
    const auto h = [&raiz](const QString &nome) { return hospitalValido(nome, ++raiz); };
    const auto o = [&raiz](const QString &nome) { return outro(nome, ++raiz); };
    const auto linha = [](const Campos &c) { return c.linha(); };
    // A bad document on a non-hospital line only adds an error and the row is still inserted, as
    // with class 2, letters or fourteen zeros. A hospital line with a bad document is refused.
    // Cases with two errors, such as the short municipality or short intermediary, list them in
    // the order the import reports them.
    QList<Caso> lista{
        {linha(h(QStringLiteral("hospital valido"))), QStringLiteral("hospital valido"), Esperado::Inserida, {},
         {{QStringLiteral("CD_TIPO_ESTB_SAUD"), 2000}, {QStringLiteral("ID_MUNC"), 3550308},
          {QStringLiteral("CD_TIPO_CONTRATO_ESTB_SAUDE"), QStringLiteral("D")},
          {QStringLiteral("DT_CONTRATO_OPER"), QStringLiteral("2010-01-01 00:00:00")},
          {QStringLiteral("DT_VINCULO_OPER"), QStringLiteral("2010-02-01 00:00:00")},
          {QStringLiteral("LG_URGENCIA_EMERGENCIA"), QStringLiteral("S")},
          {QStringLiteral("LG_HOSPITAL_INCLUIDO"), QStringLiteral("N")},
          {QStringLiteral("LG_CLASSIFICADO_KDV"), QStringLiteral("N")}, {QStringLiteral("CD_OPER"), QStringLiteral("123455")}}},
        {linha(com(o(QStringLiteral("outro com urgencia")), [](Campos &c) { c.urgencia = QStringLiteral("S"); })),
         QStringLiteral("outro com urgencia"), Esperado::Inserida, {},
         {{QStringLiteral("LG_URGENCIA_EMERGENCIA"), QVariant()}}},
        {linha(com(o(QStringLiteral("cpf com zeros")), [&cpf](Campos &c) { c.documento = QStringLiteral("000") + cpf; })),
         QStringLiteral("cpf com zeros"), Esperado::Inserida, {}, {{QStringLiteral("CD_CNPJ_ESTB_SAUD"), cpf}}},
        {linha(com(o(QStringLiteral("classe 2 cnpj invalido")),
                   [](Campos &c) { c.classificacao = QStringLiteral("2"); c.documento = QStringLiteral("12345678000100"); })),
         QStringLiteral("classe 2 cnpj invalido"), Esperado::Inserida, {cnpjInvalido},
         {{QStringLiteral("CD_CNPJ_ESTB_SAUD"), QStringLiteral("12345678000100")}}},
        {linha(com(o(QStringLiteral("cnpj com letras")), [](Campos &c) { c.documento = QStringLiteral("ABCDEFGHIJKLMN"); })),
         QStringLiteral("cnpj com letras"), Esperado::Inserida, {cnpjInvalido}},
        {linha(com(o(QStringLiteral("catorze zeros")), [](Campos &c) {
             // Fourteen zeros are reported as an invalid CNPJ, yet the line is inserted with its
             // document stored as NULL. This line also carries a CNES.
             c.documento = QStringLiteral("00000000000000");
             c.cnes = CheckDigits::cnes(654321);
         })),
         QStringLiteral("catorze zeros"), Esperado::Inserida, {cnpjInvalido}, {{QStringLiteral("CD_CNPJ_ESTB_SAUD"), QVariant()}}},
        {linha(com(o(QStringLiteral("sem classificacao")), [](Campos &c) { c.classificacao.clear(); })),
         QStringLiteral("sem classificacao"), Esperado::Recusada,
         {QStringLiteral("Classificação do Estabelecimento: Classificação do Estabelecimento não informada.")}},
        {linha(com(o(QStringLiteral("classificacao 7")), [](Campos &c) { c.classificacao = QStringLiteral("7"); })),
         QStringLiteral("classificacao 7"), Esperado::Recusada,
         {QStringLiteral("Classificação do Estabelecimento: Classificação do Estabelecimento inválida.")}},
        {linha(com(o(QStringLiteral("cnes curto")), [](Campos &c) { c.cnes = QStringLiteral("123456"); })),
         QStringLiteral("cnes curto"), Esperado::Recusada,
         {QStringLiteral("CNES: CNES do Estabelecimento de Saúde deve possuir 7 dígitos.")}},
        {linha(com(o(QStringLiteral("cnes com letra")), [](Campos &c) { c.cnes = QStringLiteral("12A4567"); })),
         QStringLiteral("cnes com letra"), Esperado::Recusada, {QStringLiteral("CNES: Valor do CNES inválido: 12A4567")}},
        {linha(com(o(QStringLiteral("cnes zerado")), [](Campos &c) { c.cnes = QStringLiteral("0000000"); })),
         QStringLiteral("cnes zerado"), Esperado::Recusada, {QStringLiteral("CNES: Valor do CNES inválido.")}},
        {linha(com(o(QStringLiteral("cnes digito errado")), [](Campos &c) { c.cnes = QStringLiteral("2014557"); })),
         QStringLiteral("cnes digito errado"), Esperado::Recusada, {QStringLiteral("CNES: Valor do CNES inválido.")}},
        {linha(com(o(QStringLiteral("sem documento")), [](Campos &c) { c.documento.clear(); c.cnes = CheckDigits::cnes(111111); })),
         QStringLiteral("sem documento"), Esperado::Recusada,
         {QStringLiteral("CNPJ: CNPJ/CPF do Estabelecimento de Saúde não informado.")}},
        {linha(com(o(QStringLiteral("documento de 12")), [](Campos &c) { c.documento = QStringLiteral("123456789012"); })),
         QStringLiteral("documento de 12"), Esperado::Recusada,
         {QStringLiteral("CNPJ: CNPJ/CPF do Estabelecimento de Saúde deve possuir 14 ou 11 dígitos.")}},
        {linha(com(h(QStringLiteral("hospital com cpf")), [&cpf](Campos &c) { c.documento = cpf; })),
         QStringLiteral("hospital com cpf"), Esperado::Recusada,
         {QStringLiteral("CNPJ: CNPJ do Estabelecimento de Saúde inválido.")}},
        // One document rule with the register: letters in capitals, masks reduced, a CNPJ starting
        // with 000 kept whole, 11 digits tried as a CNPJ too (first, where the class needs one).
        {linha(com(h(QStringLiteral("hospital cnpj alfanumerico")), [](Campos &c) { c.documento = QStringLiteral("12ABC34501DE35"); })),
         QStringLiteral("hospital cnpj alfanumerico"), Esperado::Inserida, {},
         {{QStringLiteral("CD_CNPJ_ESTB_SAUD"), QStringLiteral("12ABC34501DE35")}}},
        {linha(com(o(QStringLiteral("cnpj alfanumerico minusculo")), [](Campos &c) { c.documento = QStringLiteral("7q3wx2kr000194"); })),
         QStringLiteral("cnpj alfanumerico minusculo"), Esperado::Inserida, {},
         {{QStringLiteral("CD_CNPJ_ESTB_SAUD"), QStringLiteral("7Q3WX2KR000194")}}},
        {linha(com(h(QStringLiteral("hospital cnpj alfanumerico errado")), [](Campos &c) { c.documento = QStringLiteral("Z9Y8X7W6000106"); })),
         QStringLiteral("hospital cnpj alfanumerico errado"), Esperado::Recusada,
         {cnpjInvalido, QStringLiteral("CNPJ: CNPJ do Estabelecimento de Saúde inválido.")}},
        {linha(com(h(QStringLiteral("hospital cnpj com 000")), [](Campos &c) { c.documento = QStringLiteral("00000000000191"); })),
         QStringLiteral("hospital cnpj com 000"), Esperado::Inserida, {},
         {{QStringLiteral("CD_CNPJ_ESTB_SAUD"), QStringLiteral("00000000000191")}}},
        {linha(com(o(QStringLiteral("cnpj com 000 continua cnpj")), [](Campos &c) { c.documento = QStringLiteral("00000000100064"); })),
         QStringLiteral("cnpj com 000 continua cnpj"), Esperado::Inserida, {},
         {{QStringLiteral("CD_CNPJ_ESTB_SAUD"), QStringLiteral("00000000100064")}}},
        {linha(com(o(QStringLiteral("cnpj de 11 digitos")), [](Campos &c) { c.documento = QStringLiteral("56789123440"); })),
         QStringLiteral("cnpj de 11 digitos"), Esperado::Inserida, {},
         {{QStringLiteral("CD_CNPJ_ESTB_SAUD"), QStringLiteral("00056789123440")}}},
        {linha(com(h(QStringLiteral("hospital cnpj de 11 digitos")), [](Campos &c) { c.documento = QStringLiteral("00000100145"); })),
         QStringLiteral("hospital cnpj de 11 digitos"), Esperado::Inserida, {},
         {{QStringLiteral("CD_CNPJ_ESTB_SAUD"), QStringLiteral("00000000100145")}}},
        {linha(com(o(QStringLiteral("cpf com mascara")), [](Campos &c) { c.documento = QStringLiteral("987.654.321-00"); })),
         QStringLiteral("cpf com mascara"), Esperado::Inserida, {},
         {{QStringLiteral("CD_CNPJ_ESTB_SAUD"), QStringLiteral("98765432100")}}},
        {linha(com(o(QString()), [](Campos &c) { c.cnes = CheckDigits::cnes(222222); })), QString(), Esperado::Recusada,
         {QStringLiteral("Razão Social: Nome ou Razão Social do Estabelecimento de Saúde não informada.")}},
        {linha(com(h(QStringLiteral("hospital sem relacao")), [](Campos &c) { c.relacao.clear(); })),
         QStringLiteral("hospital sem relacao"), Esperado::Recusada,
         {QStringLiteral("Relação com Entidade Hospitalar: Relação com Entidade Hospitalar não informada.")}},
        {linha(com(o(QStringLiteral("relacao 3000")), [](Campos &c) { c.relacao = QStringLiteral("3000"); })),
         QStringLiteral("relacao 3000"), Esperado::Recusada,
         {QStringLiteral("Relação com Entidade Hospitalar: Relação com Entidade Hospitalar inválida. Informe 1000 para "
                         "Próprio e 2000 para Contratualizado.")}},
        {linha(com(h(QStringLiteral("hospital sem municipio")), [](Campos &c) { c.municipio = QStringLiteral("0000000"); })),
         QStringLiteral("hospital sem municipio"), Esperado::Recusada,
         {QStringLiteral("Código Município: Código do Município não informado.")}},
        {linha(com(o(QStringLiteral("outro sem municipio com cnes")),
                   [](Campos &c) { c.municipio.clear(); c.cnes = CheckDigits::cnes(333333); })),
         QStringLiteral("outro sem municipio com cnes"), Esperado::Inserida, {}, {{QStringLiteral("ID_MUNC"), QVariant()}}},
        {linha(com(o(QStringLiteral("municipio curto")), [](Campos &c) { c.municipio = QStringLiteral("355030"); })),
         QStringLiteral("municipio curto"), Esperado::Recusada,
         {QStringLiteral("Código Município: Código do Município deve possuir 7 dígitos."),
          QStringLiteral("Código Município: Código do Município inválido.")}},
        {linha(com(o(QStringLiteral("municipio inexistente")), [](Campos &c) { c.municipio = QStringLiteral("9999999"); })),
         QStringLiteral("municipio inexistente"), Esperado::Recusada,
         {QStringLiteral("Código Município: Código do Município inválido.")}},
        {linha(com(o(QStringLiteral("tipo X")), [](Campos &c) { c.tipo = QStringLiteral("X"); })), QStringLiteral("tipo X"),
         Esperado::Recusada, {QStringLiteral("Tipo de Contratualização: Tipo de Contratualização inválido.")}},
        {linha(com(o(QStringLiteral("indireta sem intermediaria")), [](Campos &c) { c.tipo = QStringLiteral("I"); })),
         QStringLiteral("indireta sem intermediaria"), Esperado::Recusada,
         {QStringLiteral("Registro KDV da Operadora Intermediária: Registro KDV da Operadora Intermediária não informado.")}},
        {linha(com(o(QStringLiteral("intermediaria e a operadora")),
                   [](Campos &c) { c.tipo = QStringLiteral("I"); c.intermediaria = QStringLiteral("123455"); })),
         QStringLiteral("intermediaria e a operadora"), Esperado::Recusada,
         {QStringLiteral("Registro KDV da Operadora Intermediária: O Registro KDV da Operadora Intermediária não pode ser "
                         "igual ao da Operadora.")}},
        {linha(com(o(QStringLiteral("intermediaria digito errado")),
                   [](Campos &c) { c.tipo = QStringLiteral("I"); c.intermediaria = QStringLiteral("301338"); })),
         QStringLiteral("intermediaria digito errado"), Esperado::Recusada,
         {QStringLiteral("Registro KDV da Operadora Intermediária: Registro KDV da Operadora Intermediária inválido.")}},
        {linha(com(o(QStringLiteral("intermediaria curta")),
                   [](Campos &c) { c.tipo = QStringLiteral("I"); c.intermediaria = QStringLiteral("3013"); })),
         QStringLiteral("intermediaria curta"), Esperado::Recusada,
         {QStringLiteral("Registro KDV da Operadora Intermediária: Registro KDV da Operadora Intermediária deve possuir 6 "
                         "dígitos."),
          QStringLiteral("Registro KDV da Operadora Intermediária: Registro KDV da Operadora Intermediária inválido.")}},
        {linha(com(o(QStringLiteral("indireta valida")),
                   [](Campos &c) { c.tipo = QStringLiteral("I"); c.intermediaria = QStringLiteral("301337"); })),
         QStringLiteral("indireta valida"), Esperado::Inserida, {},
         {{QStringLiteral("CD_OPER_INTERMEDIADORA"), QStringLiteral("301337")}}},
        {linha(com(o(QStringLiteral("direta perde intermediaria")), [](Campos &c) { c.intermediaria = QStringLiteral("301337"); })),
         QStringLiteral("direta perde intermediaria"), Esperado::Inserida, {},
         {{QStringLiteral("CD_OPER_INTERMEDIADORA"), QVariant()}}},
        {linha(com(o(QStringLiteral("contrato 31/02")), [](Campos &c) { c.dataContrato = QStringLiteral("31022010"); })),
         QStringLiteral("contrato 31/02"), Esperado::Recusada,
         {QStringLiteral("Data de Contratualização: Data de Contratualização inválida.")}},
        {linha(com(o(QStringLiteral("contrato futuro")), [](Campos &c) { c.dataContrato = QStringLiteral("14122026"); })),
         QStringLiteral("contrato futuro"), Esperado::Recusada,
         {QStringLiteral("Data de Contratualização: Data de Contratualização superior à data atual.")}},
        {linha(com(o(QStringLiteral("contrato hoje")), [](Campos &c) { c.dataContrato = QStringLiteral("13122026"); })),
         QStringLiteral("contrato hoje"), Esperado::Inserida, {}},
        {linha(com(o(QStringLiteral("classe 3 antes da RN 54")), [](Campos &c) { c.dataContrato = QStringLiteral("30112003"); })),
         QStringLiteral("classe 3 antes da RN 54"), Esperado::Recusada,
         {QStringLiteral("Data de Contratualização: Data de Contratualização anterior à data da RN específica (01/12/2003).")}},
        {linha(com(o(QStringLiteral("classe 2 na RN 54")), [](Campos &c) {
             // Class 2 with its contract on its cutoff day is accepted, while the class 3 case
             // just above, dated the day before that cutoff, is refused.
             c.classificacao = QStringLiteral("2");
             c.dataContrato = QStringLiteral("01122003");
         })),
         QStringLiteral("classe 2 na RN 54"), Esperado::Inserida, {}},
        {linha(com(h(QStringLiteral("hospital antes da RN 42")), [](Campos &c) { c.dataContrato = QStringLiteral("06072003"); })),
         QStringLiteral("hospital antes da RN 42"), Esperado::Recusada,
         {QStringLiteral("Data de Contratualização: Data de Contratualização anterior à data da RN específica (07/07/2003).")}},
        {linha(com(h(QStringLiteral("proprio com contrato antigo")), [](Campos &c) {
             // A Proprio relation (1000) lets an old contract date through and stores both the
             // contract date and the contracting type as NULL.
             c.relacao = QStringLiteral("1000");
             c.dataContrato = QStringLiteral("01011990");
         })),
         QStringLiteral("proprio com contrato antigo"), Esperado::Inserida, {},
         {{QStringLiteral("DT_CONTRATO_OPER"), QVariant()}, {QStringLiteral("CD_TIPO_CONTRATO_ESTB_SAUDE"), QVariant()}}},
        {linha(com(o(QStringLiteral("sem inicio")), [](Campos &c) { c.dataVinculo.clear(); })), QStringLiteral("sem inicio"),
         Esperado::Recusada,
         {QStringLiteral("Data de início da prestação do Serviço: Data de início da prestação do Serviço não informada.")}},
        {linha(com(o(QStringLiteral("inicio em 1899")), [](Campos &c) { c.dataVinculo = QStringLiteral("31121899"); })),
         QStringLiteral("inicio em 1899"), Esperado::Recusada,
         {QStringLiteral("Data de início da prestação do Serviço: Data de início da prestação do Serviço inválida.")}},
        {linha(com(o(QStringLiteral("inicio futuro")), [](Campos &c) { c.dataVinculo = QStringLiteral("01012027"); })),
         QStringLiteral("inicio futuro"), Esperado::Recusada,
         {QStringLiteral("Data de início da prestação do Serviço: Data de início da prestação do Serviço superior à data "
                         "atual.")}},
        {linha(com(o(QStringLiteral("disponibilidade X")), [](Campos &c) { c.disponibilidade = QStringLiteral("X"); })),
         QStringLiteral("disponibilidade X"), Esperado::Recusada,
         {QStringLiteral("Disponibilidade de Serviços: Disponibilidade de Serviços inválida.")}},
        {linha(com(h(QStringLiteral("hospital sem disponibilidade")), [](Campos &c) { c.disponibilidade.clear(); })),
         QStringLiteral("hospital sem disponibilidade"), Esperado::Recusada,
         {QStringLiteral("Disponibilidade de Serviços: Disponibilidade de Serviços não informada.")}},
        {linha(com(h(QStringLiteral("hospital sem urgencia")), [](Campos &c) { c.urgencia.clear(); })),
         QStringLiteral("hospital sem urgencia"), Esperado::Recusada,
         {QStringLiteral("Urgência / Emergência: Indicador de Urgência / Emergência não informado.")}},
        {linha(com(h(QStringLiteral("hospital urgencia X")), [](Campos &c) { c.urgencia = QStringLiteral("X"); })),
         QStringLiteral("hospital urgencia X"), Esperado::Recusada,
         {QStringLiteral("Urgência / Emergência: Indicador de Urgência / Emergência inválido.")}},
        {linha(o(QStringLiteral("linha de 120 com XX"))) + QStringLiteral("XX"), QStringLiteral("linha de 120 com XX"),
         Esperado::Inserida, {QStringLiteral("Tamanho do registro: Tamanho do registro inválido.")}},
        {linha(o(QStringLiteral("linha de 120 com brancos"))) + QStringLiteral("  "), QStringLiteral("linha de 120 com brancos"),
         Esperado::Inserida, {}},
        {linha(o(QStringLiteral("linha curta"))).left(110), QStringLiteral("linha curta"), Esperado::Inserida, {},
         {{QStringLiteral("CD_DISP_SERVICO"), QVariant()}}},
        {linha(com(o(QStringLiteral("atualiza o 8")), [](Campos &c) {
             // This document and CNES belong to demo establishment 8, so the line updates id 8
             // instead of inserting. The two lines after it reach 5 and 18 by the documents set on
             // them: 5 is refused with the KDV message, and 18 is updated.
             c.documento = QStringLiteral("44773091000173");
             c.cnes = QStringLiteral("2120046");
         })),
         QStringLiteral("atualiza o 8"), Esperado::Atualizada, {}, {{QStringLiteral("ID_ESTB_SAUD"), 8}}},
        {linha(com(o(QStringLiteral("KDV com documento e nome mudados")), [](Campos &c) { c.documento = kDocumentoKdv5; })),
         QStringLiteral("KDV com documento e nome mudados"), Esperado::Recusada, {kdv}},
        {linha(com(o(QStringLiteral("Centro de Hemoterapia de Campinas Ltda")),
                   [](Campos &c) { c.documento = kDocumentoKdv18; c.classificacao = QStringLiteral("2"); })),
         QStringLiteral("Centro de Hemoterapia de Campinas Ltda"), Esperado::Atualizada, {},
         {{QStringLiteral("ID_ESTB_SAUD"), 18}}},
    };
    // The length cases work from the 118 characters of Campos::linha. Adding "XX" makes 120 and
    // raises a size error, yet the row is inserted. Two trailing blanks raise none. Cutting at 110
    // drops the last three fields, so CD_DISP_SERVICO is NULL.
    return lista;
}

// The import over a fresh copy of the demo data.
struct Importador {
    // The demo copy comes first, then the modules that take its connection. The import is last
    // because it needs hospital and the operator read through reqInfo.
    DemoCopy demo;
    TDMReqInfo reqInfo{demo.conexao()};
    TDmHospital hospital{demo.conexao()};
    ImportacaoEstabelecimentos importacao{demo.conexao(), hospital, reqInfo.Operadora()};
};

// The import of every case's line into one demo copy, done once: a blank line first, so that the
// case at index i is line i + 2 of the file.
struct ImportacaoDosCasos : Importador {
    // Totals of the one shared run, read by linhasEmBrancoContamComoLidas.
    ImportacaoEstabelecimentos::Resultado resultado;
    // Errors grouped by file line, each as "field: message", so linhas compares a case's list with
    // one lookup.
    QMap<qint64, QStringList> erros;

    explicit ImportacaoDosCasos(const QString &arquivo)
    {
        // Gives 5 and 18 the documents the KDV lines carry before the import reads the file.
        demo.exec(QStringLiteral("UPDATE TB_Estab_Saude SET CD_CNPJ_ESTB_SAUD = ? WHERE ID_ESTB_SAUD = 5"), {kDocumentoKdv5});
        demo.exec(QStringLiteral("UPDATE TB_Estab_Saude SET CD_CNPJ_ESTB_SAUD = ? WHERE ID_ESTB_SAUD = 18"), {kDocumentoKdv18});
        resultado = importacao.Importa(arquivo);
        // Errors are read after Importa so they belong to this run.
        for (const ErrosImportacao::Erro &erro : importacao.Erros().erros())
            erros[erro.linha] << erro.campo + QStringLiteral(": ") + erro.mensagem;
    }
};

void grava(const QString &caminho, const QByteArray &conteudo)
{
    // Writes the bytes exactly as given, so each test controls the encoding and line ends itself.
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    // write returns the number of bytes written, so a short write fails the test.
    QCOMPARE(arquivo.write(conteudo), conteudo.size());
}

QByteArray texto(const QStringList &linhas)
{
    return linhas.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

} // namespace

class TestImportacaoArquivo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void linhas_data();
    void linhas();
    void linhasEmBrancoContamComoLidas();
    void boasERuinsSoMudamOQueImportam();
    void mensagensDoProcessamento_data();
    void mensagensDoProcessamento();
    void arquivosRuins_data();
    void arquivosRuins();
    void falhaNoMeioGuardaAsLinhasAnteriores();
    void listaDeErrosLimitada();
    void digitosVerificadores_data();
    void digitosVerificadores();

private:
    // Rows of TB_Estab_Saude in id order, optionally narrowed by a WHERE clause.
    QList<QVariantMap> estabelecimentos(DemoCopy &demo, const QString &filtro = {});

    // Shared folder for the files the tests write. Several rows reuse the same file name inside
    // it.
    QTemporaryDir m_pasta;
    // Built once in initTestCase and released in cleanupTestCase. Only the per-case tests read it.
    std::unique_ptr<ImportacaoDosCasos> m_casos;
};

void TestImportacaoArquivo::initTestCase()
{
    // The clock is fixed before the import, so dates compared with today give the same result on
    // any day the tests run.
    Relogio::fixa(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    // The empty first entry is the blank line that shifts case i to line i + 2.
    QStringList linhas{QString()};
    for (const Caso &caso : casos())
        linhas << caso.linha;
    const QString arquivo = m_pasta.filePath(QStringLiteral("casos.txt"));
    grava(arquivo, texto(linhas));
    m_casos = std::make_unique<ImportacaoDosCasos>(arquivo);
    // An empty falha means the run ended without a critical failure.
    QVERIFY(m_casos->resultado.falha.isEmpty());
}

void TestImportacaoArquivo::cleanupTestCase()
{
    // Released before the clock is unfixed, the reverse of the setup order.
    m_casos.reset();
    Relogio::fixa(std::nullopt);
}

QList<QVariantMap> TestImportacaoArquivo::estabelecimentos(DemoCopy &demo, const QString &filtro)
{
    // filtro is pasted into the SQL between the table and ORDER BY, so it must be empty or a WHERE
    // clause.
    return SqlRows::read(demo.conexao().ADOConnection(),
                         QStringLiteral("SELECT * FROM TB_Estab_Saude ") + filtro + QStringLiteral(" ORDER BY ID_ESTB_SAUD"));
}

void TestImportacaoArquivo::linhas_data()
{
    QTest::addColumn<int>("indice");
    const QList<Caso> lista = casos();
    for (int i = 0; i < lista.size(); ++i)
        QTest::newRow(qPrintable(lista.at(i).nome.isEmpty() ? QStringLiteral("sem nome") : lista.at(i).nome)) << i;
}

void TestImportacaoArquivo::linhas()
{
    QFETCH(int, indice);
    const Caso caso = casos().at(indice);
    // value gives an empty list for a line without errors, which matches a case expecting none.
    QCOMPARE(m_casos->erros.value(indice + 2), caso.erros);

    const QList<QVariantMap> gravados =
        SqlRows::read(m_casos->demo.conexao().ADOConnection(),
                      QStringLiteral("SELECT * FROM TB_Estab_Saude WHERE RAZAO_SOCIAL_ESTB_SAUD = ?"), {caso.nome});
    switch (caso.esperado) {
    case Esperado::Recusada:
        QVERIFY(gravados.isEmpty());
        return;
    case Esperado::Inserida:
        QCOMPARE(gravados.size(), 1);
        // Inserted rows take ids above the 30 demo rows, while updated rows keep theirs.
        QVERIFY(gravados.first().value(QStringLiteral("ID_ESTB_SAUD")).toInt() > 30);
        break;
    case Esperado::Atualizada:
        QCOMPARE(gravados.size(), 1);
        QVERIFY(gravados.first().value(QStringLiteral("ID_ESTB_SAUD")).toInt() <= 30);
        break;
    }
    // A column whose expected value is invalid must be NULL, and its name is shown if that check
    // fails.
    for (auto coluna = caso.colunas.cbegin(); coluna != caso.colunas.cend(); ++coluna) {
        const QVariant gravado = gravados.first().value(coluna.key());
        if (coluna.value().isValid())
            QCOMPARE(gravado, coluna.value());
        else
            QVERIFY2(gravado.isNull(), qPrintable(coluna.key()));
    }
}

void TestImportacaoArquivo::linhasEmBrancoContamComoLidas()
{
    const QList<Caso> lista = casos();
    // The expected totals are derived from the case list, so adding a case keeps this test
    // consistent.
    qint64 recusadas = 0, atualizadas = 0;
    for (const Caso &caso : lista) {
        recusadas += caso.esperado == Esperado::Recusada;
        atualizadas += caso.esperado == Esperado::Atualizada;
    }
    const ImportacaoEstabelecimentos::Resultado &r = m_casos->resultado;
    // The blank first line counts as read but not as informed.
    QCOMPARE(r.lidas, lista.size() + 1);
    QCOMPARE(r.informadas, lista.size());
    QCOMPARE(r.recusadas, recusadas);
    QCOMPARE(r.atualizadas, atualizadas);
    // Every informed line that was neither refused nor updated must have been inserted.
    QCOMPARE(r.inseridas, lista.size() - recusadas - atualizadas);
}

// Good lines land, each bad one is listed once, and nothing else changes; the same file again
// changes nothing at all.
void TestImportacaoArquivo::boasERuinsSoMudamOQueImportam()
{
    Importador i;
    DemoCopy &demo = i.demo;
    const QList<QVariantMap> antes = estabelecimentos(demo);
    const QList<QVariantMap> vinculosAntes =
        SqlRows::read(demo.conexao().ADOConnection(), QStringLiteral("SELECT * FROM RL_PLANOS_ESTAB_SAUDE ORDER BY rowid"));
    const QString arquivo = m_pasta.filePath(QStringLiteral("boas_ruins.txt"));
    grava(arquivo, texto({outro(QStringLiteral("Nova Clínica Um"), 901).linha(),
                          com(outro(QStringLiteral("Ruim Um"), 902), [](Campos &c) { c.tipo = QStringLiteral("Z"); }).linha(),
                          hospitalValido(QStringLiteral("Novo Hospital Dois"), 903).linha(),
                          com(outro(QStringLiteral("Clínica Movimento Nova"), 0), [](Campos &c) {
                              c.documento = QStringLiteral("44773091000173");
                              c.cnes = QStringLiteral("2120046");
                          }).linha(),
                          com(outro(QStringLiteral("Ruim Dois"), 904), [](Campos &c) { c.municipio = QStringLiteral("1234567"); })
                              .linha(),
                          // Matched again by its CNES alone, and its blank relation stays NULL.
                          com(outro(QStringLiteral("Sem Documento"), 905), [](Campos &c) {
                              c.documento = QStringLiteral("00000000000000");
                              c.cnes = CheckDigits::cnes(905905);
                          }).linha(),
                          com(outro(QStringLiteral("Pessoa Sem Relação"), 906), [](Campos &c) {
                              c.documento = CheckDigits::cpf(906906906);
                              c.relacao.clear();
                          }).linha()}));
    ImportacaoEstabelecimentos &importacao = i.importacao;
    const ImportacaoEstabelecimentos::Resultado primeira = importacao.Importa(arquivo);
    QCOMPARE(primeira.inseridas, 4);
    QCOMPARE(primeira.atualizadas, 1);
    QCOMPARE(primeira.recusadas, 2);
    QList<qint64> linhasComErro;
    for (const ErrosImportacao::Erro &erro : importacao.Erros().erros())
        linhasComErro << erro.linha;
    // Error lines are numbered from 1 in file order.
    QCOMPARE(linhasComErro, (QList<qint64>{2, 5, 6}));

    const QList<QVariantMap> depois = estabelecimentos(demo);
    QCOMPARE(depois.size(), antes.size() + 4);
    // Rows are read in id order, so the first antes.size() rows line up with the old ones and the
    // new rows follow them.
    for (int n = 0; n < antes.size(); ++n) {
        if (antes.at(n).value(QStringLiteral("ID_ESTB_SAUD")).toInt() == 8)
            QCOMPARE(depois.at(n).value(QStringLiteral("RAZAO_SOCIAL_ESTB_SAUD")).toString(),
                     QStringLiteral("Clínica Movimento Nova"));
        else
            QCOMPARE(depois.at(n), antes.at(n));
    }
    // The last inserted row is the one with a blank relation, stored as NULL.
    QVERIFY(depois.last().value(QStringLiteral("CD_TIPO_ESTB_SAUD")).isNull());
    QCOMPARE(depois.at(antes.size()).value(QStringLiteral("RAZAO_SOCIAL_ESTB_SAUD")).toString(), QStringLiteral("Nova Clínica Um"));
    // The inserted rows take consecutive ids.
    QCOMPARE(depois.at(antes.size() + 1).value(QStringLiteral("ID_ESTB_SAUD")).toInt(),
             depois.at(antes.size()).value(QStringLiteral("ID_ESTB_SAUD")).toInt() + 1);
    // Importing establishments leaves the plan links untouched.
    QCOMPARE(SqlRows::read(demo.conexao().ADOConnection(), QStringLiteral("SELECT * FROM RL_PLANOS_ESTAB_SAUDE ORDER BY rowid")),
             vinculosAntes);

    // In the second run the four inserted rows and establishment 8 are all matched, so nothing is
    // inserted and the table reads back unchanged.
    const ImportacaoEstabelecimentos::Resultado segunda = importacao.Importa(arquivo);
    QCOMPARE(segunda.inseridas, 0);
    QCOMPARE(segunda.atualizadas, 5);
    QCOMPARE(estabelecimentos(demo), depois);
}

void TestImportacaoArquivo::mensagensDoProcessamento_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("conteudo");
    // The outcome travels in the data as an int and is compared as an int.
    QTest::addColumn<int>("desfecho");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<Prompter::Kind>("tipo");
    using Kind = Prompter::Kind;
    // Each good line takes its own root, so none matches another.
    const QByteArray boa1 = outro(QStringLiteral("Primeira"), 911).linha().toUtf8();
    const QByteArray boa2 = outro(QStringLiteral("Segunda"), 912).linha().toUtf8();
    const QByteArray boa3 = outro(QStringLiteral("Terceira"), 913).linha().toUtf8();
    // A missing classification makes the import refuse the line.
    const QByteArray ruim = com(outro(QStringLiteral("Ruim"), 914), [](Campos &c) { c.classificacao.clear(); }).linha().toUtf8();
    // An empty name means no path at all.
    QTest::newRow("sem arquivo") << QString() << QByteArray() << int(Desfecho::SemArquivo)
                                 << QStringLiteral(
                                        "Escolha o caminho e o arquivo antes de confirmar o processamento")
                                 << Kind::Information;
    // A name with no content writes nothing, so the file does not exist.
    QTest::newRow("inexistente") << QStringLiteral("nao_existe.txt") << QByteArray()
                                 << int(Desfecho::ArquivoInexistente)
                                 << QStringLiteral(
                                        "Arquivo de importação de dados informado não existe.\r\rInforme o "
                                        "arquivo corretamente por favor.")
                                 << Kind::Error;
    QTest::newRow("todas")
        << QStringLiteral("todas.txt") << boa1 + "\r\n" + boa2 + "\r\n"
        << int(Desfecho::SemErros)
        << QStringLiteral("Arquivo Processado sem erros.\r\rTodos os 2 Estabelecimentos de Saúde foram "
                          "importados.")
        << Kind::Information;
    // Blank lines inform no establishment.
    QTest::newRow("3 e 2 em branco") << QStringLiteral("brancas.txt")
                                     << boa1 + "\r\n\r\n" + boa2 + "\r\n   \r\n" + boa3
                                     << int(Desfecho::SemErros)
                                     << QStringLiteral(
                                            "Arquivo Processado sem erros.\r\rTodos os 3 Estabelecimentos de "
                                            "Saúde foram importados.")
                                     << Kind::Information;
    QTest::newRow("com erro") << QStringLiteral("erro.txt") << boa1 + "\r\n" + ruim + "\r\n"
                              << int(Desfecho::ComErros)
                              << QStringLiteral(
                                     "Arquivo Processado com erro(s).\r\rFoi(ram) importado(s) 1 "
                                     "Estabelecimento(s) de Saúde do(s) 2 informado(s) no arquivo.")
                              << Kind::Warning;
    // Blank lines do not raise the informed count: 2 informed, 1 imported.
    QTest::newRow("com erro e em branco")
        << QStringLiteral("erro_branca.txt") << boa1 + "\r\n\r\n" + ruim + "\r\n\r\n"
        << int(Desfecho::ComErros)
        << QStringLiteral("Arquivo Processado com erro(s).\r\rFoi(ram) importado(s) 1 "
                          "Estabelecimento(s) de Saúde do(s) 2 informado(s) no arquivo.")
        << Kind::Warning;
    // A file whose only line is refused imports nothing and shows a warning.
    QTest::newRow("nenhuma") << QStringLiteral("nenhuma.txt") << ruim << int(Desfecho::ComErros)
                             << QStringLiteral(
                                    "Arquivo Processado com erro(s).\r\rNenhum Estabelecimento de Saúde foi "
                                    "importado.")
                             << Kind::Warning;
    // Bytes that do not form a line of text make the whole file fail with NaoImportado.
    QTest::newRow("binario") << QStringLiteral("binario.txt")
                             << QByteArray("\x7F"
                                           "ELF\x02\x01\x01\0\0\0\0",
                                           11)
                             << int(Desfecho::NaoImportado)
                             << QStringLiteral(
                                    "Não foi possível importar o arquivo.\r\rVerifique se o arquivo não está "
                                    "corrompido ou sendo utilizado por outro usuário.")
                             << Kind::Error;
}

void TestImportacaoArquivo::mensagensDoProcessamento()
{
    QFETCH(QString, nome);
    QFETCH(QByteArray, conteudo);
    QFETCH(int, desfecho);
    QFETCH(QString, mensagem);
    QFETCH(Prompter::Kind, tipo);
    QTemporaryDir pasta;
    const QString caminho = nome.isEmpty() ? QString() : pasta.filePath(nome);
    // Files are written only for rows that have content.
    if (!conteudo.isEmpty())
        grava(caminho, conteudo);
    Importador i;
    ScriptedPrompter prompter;
    QCOMPARE(int(i.importacao.Processa(caminho)), desfecho);
    // Each outcome shows exactly one message, of the expected kind.
    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages.first().text, mensagem);
    QCOMPARE(prompter.messages.first().kind, tipo);
}

void TestImportacaoArquivo::arquivosRuins_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("inseridas");
    // The accented name is how each row proves the decoding: it must be stored intact from UTF-8,
    // UTF-8 with a BOM, or Windows-1252.
    const QString acentuado = QStringLiteral("Clínica São João Ação Ótica");
    const Campos linha = outro(acentuado, 921);
    // An empty file inserts nothing and reports no error.
    QTest::newRow("vazio") << QByteArray() << QString() << 0;
    QTest::newRow("utf-8") << linha.linha().toUtf8() + "\r\n" << acentuado << 1;
    QTest::newRow("utf-8 com BOM") << QByteArray("\xEF\xBB\xBF") + linha.linha().toUtf8() << acentuado << 1;
    QTest::newRow("windows-1252") << Cp1252::encode(linha.linha()) + "\r\n" << acentuado << 1;
    QTest::newRow("sem fim de linha") << linha.linha().toUtf8() << acentuado << 1;
    // Bare LF line ends still split the file into two lines.
    QTest::newRow("só LF") << linha.linha().toUtf8() + "\n" + outro(QStringLiteral("Outra"), 922).linha().toUtf8() + "\n"
                           << acentuado << 2;
    // 100,000 trailing blanks after the line raise no size error.
    QTest::newRow("linha enorme") << linha.linha().toUtf8() + QByteArray(100000, ' ') + "\r\n" << acentuado << 1;
}

void TestImportacaoArquivo::arquivosRuins()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, nome);
    QFETCH(int, inseridas);
    // Every row overwrites the same file in the shared folder.
    const QString caminho = m_pasta.filePath(QStringLiteral("ruim.txt"));
    grava(caminho, conteudo);
    // A fresh copy per row, so each row's first insert starts again at id 31.
    Importador i;
    DemoCopy &demo = i.demo;
    ImportacaoEstabelecimentos &importacao = i.importacao;
    const ImportacaoEstabelecimentos::Resultado r = importacao.Importa(caminho);
    // None of these files may produce any error.
    QVERIFY(!importacao.Erros().TemErros());
    QCOMPARE(r.inseridas, inseridas);
    // In a fresh copy the first insert gets id 31, so that row must hold the decoded name.
    if (!nome.isEmpty())
        QCOMPARE(estabelecimentos(demo, QStringLiteral("WHERE ID_ESTB_SAUD = 31")).value(0).value(
                     QStringLiteral("RAZAO_SOCIAL_ESTB_SAUD")),
                 QVariant(nome));
}

// A database failure in the middle keeps the lines before it and stops the run, and the failed line
// leaves nothing behind.
void TestImportacaoArquivo::falhaNoMeioGuardaAsLinhasAnteriores()
{
    Importador i;
    DemoCopy &demo = i.demo;
    // The trigger aborts only the insert for the line named FALHA, so the third line fails inside
    // the database.
    demo.exec(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON TB_Estab_Saude WHEN NEW.RAZAO_SOCIAL_ESTB_SAUD = 'FALHA' "
                             "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END"));
    const QString caminho = m_pasta.filePath(QStringLiteral("falha.txt"));
    grava(caminho, texto({outro(QStringLiteral("Antes 1"), 931).linha(), outro(QStringLiteral("Antes 2"), 932).linha(),
                          outro(QStringLiteral("FALHA"), 933).linha(), outro(QStringLiteral("Depois"), 934).linha()}));
    // Collects the critical-failure message shown by Processa.
    ScriptedPrompter prompter;
    ImportacaoEstabelecimentos &importacao = i.importacao;
    QCOMPARE(importacao.Processa(caminho), Desfecho::FalhaCritica);
    QCOMPARE(prompter.messages.first().text, QStringLiteral("Ocorreu um erro crítico durante a importação dos "
                                                            "Estabelecimentos de Saúde.\rA importação será finalizada."));
    // The database's own message is kept in falha.
    QVERIFY(importacao.UltimoResultado().falha.contains(QStringLiteral("falha simulada")));
    // No transaction may be left open after the failure.
    QVERIFY(!demo.conexao().EmTransacao());
    QStringList nomes;
    for (const QVariantMap &linha : estabelecimentos(demo, QStringLiteral("WHERE ID_ESTB_SAUD > 30")))
        nomes << linha.value(QStringLiteral("RAZAO_SOCIAL_ESTB_SAUD")).toString();
    // Rows above id 30 are the ones this run inserted. Only the two lines before FALHA remain, and
    // the line after it never ran.
    QCOMPARE(nomes, (QStringList{QStringLiteral("Antes 1"), QStringLiteral("Antes 2")}));
}

// However many bad lines, the list keeps its first errors and the report says how many it left out.
void TestImportacaoArquivo::listaDeErrosLimitada()
{
    const QString caminho = m_pasta.filePath(QStringLiteral("muitas.txt"));
    // 2,500 lines beyond the limit, each a short line from which no field can be read.
    const int linhas = ErrosImportacao::LimitePadrao + 2500;
    grava(caminho, QByteArray("lixo\r\n").repeated(linhas));
    Importador i;
    DemoCopy &demo = i.demo;
    ImportacaoEstabelecimentos &importacao = i.importacao;
    const ImportacaoEstabelecimentos::Resultado r = importacao.Importa(caminho);
    // Every line is refused and none is written.
    QCOMPARE(r.recusadas, linhas);
    QCOMPARE(r.gravadas(), 0);
    const ErrosImportacao &erros = importacao.Erros();
    // The list stops at LimitePadrao entries.
    QCOMPARE(erros.erros().size(), ErrosImportacao::LimitePadrao);
    // total counts every error, and it exceeds the number of lines, so some lines contribute
    // several errors.
    QVERIFY(erros.total() > linhas);
    const QList<QVariantMap> relatorio = erros.linhasRelatorio();
    // The report has one row per kept error, plus a last row giving omitidos formatted with
    // PtBr::formatNumber and no decimals.
    QCOMPARE(relatorio.size(), ErrosImportacao::LimitePadrao + 1);
    QCOMPARE(relatorio.last().value(QStringLiteral("NomeErro")).toString(),
             QStringLiteral("Mais %1 erro(s) não listado(s).").arg(PtBr::formatNumber(double(erros.omitidos()), 0)));
    // The demo's 30 establishments remain, with nothing added.
    QCOMPARE(estabelecimentos(demo).size(), 30);
}

void TestImportacaoArquivo::digitosVerificadores_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("valido");
    // Valid ones from the demo data; each invalid one changes one digit of a valid one.
    for (const char *cnpj : {"61023456000161", "57381294000166", "60339015000100", "42995307000110",
                             "12ABC34501DE35", "AB12CD34EF5602"})
        QTest::newRow(cnpj) << QStringLiteral("CNPJ") << QString::fromLatin1(cnpj) << true;
    // Letters stand only in the first twelve places, in capitals (the paths raise lower case first).
    for (const char *cnpj : {"61023456000162", "57381294000176", "6102345600016", "610234560001610", "6102345600016A",
                             "12ABC34501DE36", "12ABD34501DE35", "12abc34501de35", "12ABC34501DE3Z", "12ABC34501D#35"})
        QTest::newRow(cnpj) << QStringLiteral("CNPJ") << QString::fromLatin1(cnpj) << false;
    for (const char *cpf : {"28461593782", "73190426813", "15935724685"})
        QTest::newRow(cpf) << QStringLiteral("CPF") << QString::fromLatin1(cpf) << true;
    // A CPF is invalid with a changed digit, with ten digits, or with a letter.
    for (const char *cpf : {"28461593783", "73190426803", "2846159378", "2846159378A"})
        QTest::newRow(cpf) << QStringLiteral("CPF") << QString::fromLatin1(cpf) << false;
    for (const char *cnes : {"2014556", "2098717", "2199963", "2145600"})
        QTest::newRow(cnes) << QStringLiteral("CNES") << QString::fromLatin1(cnes) << true;
    // Two of these differ from valid CNES numbers in their last digit.
    for (const char *cnes : {"2014557", "2098710", "0000001"})
        QTest::newRow(cnes) << QStringLiteral("CNES") << QString::fromLatin1(cnes) << false;
}

void TestImportacaoArquivo::digitosVerificadores()
{
    QFETCH(QString, tipo);
    QFETCH(QString, numero);
    QFETCH(bool, valido);
    // Each row is routed by its type column to Documento or ValidaCnes.
    if (tipo == QLatin1String("CNPJ"))
        QCOMPARE(Documento::CnpjValido(numero), valido);
    else if (tipo == QLatin1String("CPF"))
        QCOMPARE(Documento::CpfValido(numero), valido);
    else
        QCOMPARE(ValidaCnes(numero), valido);
}

QTEST_MAIN(TestImportacaoArquivo)
#include "tst_importacaoarquivo.moc"
