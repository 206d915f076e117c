#pragma once

#include <QString>
#include <Qt>

// The rules of the record-maintenance window: which actions are available, the title suffix, the
// origin label and the record-count label, from the state of the record being maintained.
class RegrasCadastro {
public:
    enum class Estado { Consulta, Inclusao, Alteracao };

    struct Situacao {
        bool temDados = false; // the window has a data set
        Estado estado = Estado::Consulta;
        int linha = -1; // the current record, from 0; -1 when there is none
        int total = 0;  // records in the data set
        bool permiteIncluir = true;
        bool permiteAlterar = true;
        bool permiteExcluir = true;
        bool temLgNovo = false; // the data set has a column LG_NOVO
        QString lgNovo;         // LG_NOVO of the current record
    };

    struct Acoes {
        bool actAdicionar = false;
        bool actExcluir = false;
        bool actAlterar = false;
        bool actAnterior = false;
        bool actProximo = false;
        bool actPesquisar = false;
        bool actCadastrar = false;
        bool actCancelar = false;
        bool actSair = false;
        bool painelDadosAceitaEntrada = false;
    };

    struct Origem {
        QString texto; // empty when no origin is shown
        Qt::GlobalColor cor = Qt::black;
    };

    static Acoes Disponibilidade(const Situacao &situacao);
    // " [Inclusão]", " [Alteraão]" or " [Consulta]".
    static QString SufixoTitulo(Estado estado);
    static Origem TextoOrigem(bool temLgNovo, const QString &lgNovo);
    // "1.234 Registro(s)".
    static QString TextoQuantidade(int total);
};
