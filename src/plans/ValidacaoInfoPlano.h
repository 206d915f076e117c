#pragma once

#include <optional>

#include <QDate>
#include <QString>

struct PlanoEmEdicao;

// The checks the plan-information window runs on "Confirmar" before anything is written, in the
// order the user meets them.
class ValidacaoInfoPlano {
public:
    // The control a refused confirmation focuses; all but the name are on "Dados gerais".
    enum class Campo {
        Nenhum,
        Nome,
        Classificacao,
        InicioComercializacao,
        Comercializado,
        UltimaComercializacao,
        DataProtocolo,
        Protocolo,
        FormacaoPreco,
        OpcaoPosEstabelecido,
        Vinculo,
        Acomodacao,
        Participacao,
    };
    struct Falha {
        QString mensagem;
        Campo campo = Campo::Nenhum;
    };

    // The widths of the two text columns the user types; a longer text is refused, never cut.
    static constexpr int TamanhoNome = 60;
    static constexpr int TamanhoProtocolo = 30;

    // The first check the plan fails; nothing when it passes them all. dataRegistro is the
    // registered plan's date, null when unknown (then the start date is not compared with it).
    static std::optional<Falha> Verifica(const PlanoEmEdicao &plano, const QDate &dataRegistro,
                                         const QDate &hoje);

    // A date as typed: empty when nothing was typed, invalid when it is no date.
    static bool DataEmBranco(const QString &digitada);
    static QDate Data(const QString &digitada);

private:
    static std::optional<Falha> verificaComercializacao(const PlanoEmEdicao &plano, const QDate &dataRegistro,
                                                        const QDate &hoje);
    static std::optional<Falha> verificaPrecoEContratacao(const PlanoEmEdicao &plano);
};
