#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include "Estabelecimento.h"

struct LinhaEstabelecimento;

// The field checks of one line of the establishment import file and the values the line writes
// once cleaned up. Nothing here reads the data file: the code lists come in the context.
class CriticaLinhaEstabelecimento {
public:
    struct Contexto {
        QSet<int> classificacoes;
        QSet<int> municipios;
        QString registroOperadora; // the operator's own CD_OPER
        QDate hoje;
    };
    struct Erro {
        QString campo;
        QString mensagem;
    };
    struct Resultado {
        Estabelecimento valores;
        QList<Erro> erros;
        bool recusada = false; // some error keeps the line from being written
    };

    explicit CriticaLinhaEstabelecimento(Contexto contexto) : m_contexto(std::move(contexto)) {}

    Resultado critica(const LinhaEstabelecimento &linha) const;
    // The last check, once the line's establishment was found in the table.
    static void criticaEncontrado(Resultado &resultado, const Estabelecimento &encontrado);

private:
    Contexto m_contexto;
};
