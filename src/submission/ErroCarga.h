#pragma once

#include <QString>
#include <QVariant>

// The plan an error is filed under: a real plan, or one of the two pseudo-plans.
struct PlanoDoErro {
    int seqPlano = 0;
    QString nmPlano;
    QVariant cdSegmentacao;
    QVariant cdContratacao;
    QVariant cdAbrangencia;
    QString nrRegPlano;

    static PlanoDoErro todosOsPlanos(); // establishment errors: -2, "TODOS OS PLANOS"
    static PlanoDoErro naoAdequados();  // plans not adapted: -1, "PLANOS NÃO ADEQUADOS"
    bool pseudoPlano() const { return seqPlano < 0; }
};

// One row of the run's error list.
struct ErroCarga {
    int Sequencia = 0;
    QString NomeCampo;
    QString NomeErro;
    PlanoDoErro plano;
    QVariant linhaArquivo; // filled only by the writers of processed files
};
