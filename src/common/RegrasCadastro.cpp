/*
 * Derives, from the record window's current situation, which actions are enabled, the title
 * suffix, the origin label and the count text. Disponibilidade splits everything on one flag:
 * browsing existing data in query mode enables navigation and the permitted changes, while any
 * other state enables only confirming or cancelling the entry and opens the data panel for typing.
 */
#include "common/RegrasCadastro.h"

#include "platform/PtBr.h"

RegrasCadastro::Acoes RegrasCadastro::Disponibilidade(const Situacao &situacao)
{
    const bool navegando = situacao.temDados && situacao.estado == Estado::Consulta;
    // Only records entered in the program may be changed or deleted.
    const bool registroProprio = !situacao.temLgNovo || situacao.lgNovo == u"S";

    Acoes acoes;
    acoes.actAdicionar = situacao.permiteIncluir && navegando;
    acoes.actExcluir = situacao.permiteExcluir && navegando && registroProprio;
    acoes.actAlterar = situacao.permiteAlterar && navegando && registroProprio;
    acoes.actAnterior = navegando && situacao.linha > 0;
    // With total 10, Próximo is off on row 9; with no rows both Anterior and Próximo are off.
    acoes.actProximo = navegando && situacao.linha < situacao.total - 1;
    acoes.actPesquisar = navegando && situacao.total > 0;
    acoes.actCadastrar = !navegando;
    acoes.actCancelar = !navegando;
    acoes.actSair = navegando;
    acoes.painelDadosAceitaEntrada = !navegando;
    return acoes;
}

QString RegrasCadastro::SufixoTitulo(Estado estado)
{
    switch (estado) {
    case Estado::Inclusao:
        return QStringLiteral(" [Inclusão]");
    case Estado::Alteracao:
        return QStringLiteral(" [Alteraão]");
    case Estado::Consulta:
        break;
    }
    return QStringLiteral(" [Consulta]");
}

RegrasCadastro::Origem RegrasCadastro::TextoOrigem(bool temLgNovo, const QString &lgNovo)
{
    if (temLgNovo && lgNovo == u"S")
        return {QStringLiteral("Cadastrado pelo Qelm"), Qt::black};
    if (temLgNovo && lgNovo == u"N")
        return {QStringLiteral("Enviado pela KDV"), Qt::darkBlue}; // #000080, navy blue
    // Any other value, or no field, gives a default-built Origem.
    return {};
}

QString RegrasCadastro::TextoQuantidade(int total)
{
    return PtBr::formatNumber(total, 0) + QStringLiteral(" Registro(s)");
}
