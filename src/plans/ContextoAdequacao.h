#pragma once

#include <QString>

// The adaptation state shared by the plan windows for the whole run. The option slots hold
// "code description" texts; the "S"/"N" fields are flags as the windows exchange them.
struct ContextoAdequacao {
    QString OperadoraAutogestao = QStringLiteral("N"); // "S" or "N"

    int CodigoLote = 0;
    bool AlteraSegmentacao = false;
    bool AlteraContratacao = false;
    bool AlteraAbrangencia = false;
    int SegmentacaoAnterior = 0;
    int ContratacaoAnterior = 0;
    int AbrangenciaAnterior = 0;
    bool SoSegmentacao = false;
    bool SoContratacao = false;

    QString OpcaoSegmentacaoA;
    QString OpcaoSegmentacaoB;
    QString OpcaoContratacaoA;
    QString OpcaoContratacaoB;
    QString OpcaoContratacaoC;
    QString OpcaoAbrangencia;

    QString DesdobraSegmentacao = QStringLiteral("N");
    QString DesdobraContratacao = QStringLiteral("N");
    QString DuasContratacoes = QStringLiteral("N");
    QString SegmentacaoDupla = QStringLiteral("N");
    QString Cancelado = QStringLiteral("N");
    bool SemOperacao = false;

    static ContextoAdequacao &atual();

    // "S" exactly when the operator's classification is "Autogestão".
    static QString autogestaoDe(const QString &classificacao);

    bool autogestao() const { return OperadoraAutogestao == QLatin1String("S"); }
    // What the cancel of the options and coverage dialogs leaves.
    void cancela();

    // The codes of an option slot: segmentation in its first two characters, the others in the first.
    static int codigoSegmentacao(const QString &opcao);
    static int codigoContrato(const QString &opcao);
    static int codigoAbrangencia(const QString &opcao);
    static bool opcaoVazia(const QString &opcao) { return opcao.trimmed().isEmpty(); }
    static QString opcao(int codigo, const QString &descricao);
};
