#pragma once

#include <QList>
#include <QQueue>
#include <QStringList>

#include "plans/DefineAbrangencia.h"
#include "plans/EscolhaAdequacao.h"
#include "plans/OpcoesContrato.h"

// Answers the options and coverage dialogs from queues and records what each dialog offered.
class EscolhaRoteirizada : public EscolhaAdequacao {
public:
    static constexpr int Cancela = 0;

    // Each entry: the option indexes ticked before one "Confirma"; an empty entry cancels. A refused
    // confirmation takes the next entry, as a user would tick again.
    QQueue<QList<int>> marcas;
    // Each entry: a coverage code chosen before one "Confirma"; Cancela cancels, -1 confirms
    // without a choice.
    QQueue<int> abrangencias;
    // "title: first|second|third" of each options dialog shown, hidden options left empty.
    QStringList dialogos;

    void escolheOpcoes(OpcoesContrato &opcoes) override
    {
        QStringList legendas;
        for (const OpcoesContrato::Opcao &opcao : opcoes.opcoes())
            legendas << (opcao.visivel ? opcao.legenda : QString());
        dialogos << opcoes.titulo() + QStringLiteral(": ") + legendas.join(QLatin1Char('|'));
        while (!marcas.isEmpty()) {
            const QList<int> escolha = marcas.dequeue();
            if (escolha.isEmpty())
                break;
            for (int i = 0; i < 3; ++i)
                opcoes.Marca(i, false);
            for (int i : escolha)
                opcoes.Marca(i, true);
            if (opcoes.Confirma())
                return;
        }
        opcoes.Cancela();
    }

    void escolheAbrangencia(DefineAbrangencia &abrangencia) override
    {
        while (!abrangencias.isEmpty()) {
            const int codigo = abrangencias.dequeue();
            if (codigo == Cancela)
                break;
            if (codigo > 0)
                abrangencia.Seleciona(codigo);
            if (abrangencia.Confirma() != DefineAbrangencia::Resultado::SemEscolha)
                return;
        }
        abrangencia.Cancela();
    }
};
