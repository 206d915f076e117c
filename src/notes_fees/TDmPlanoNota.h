#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class TDmConexao;
class TDmPlano;
class TOperadora;

// The technical notes (TB_NOTA_TECNICA) and their ties to plans (RL_PLANOS_NOTA_TECNICA): the
// questions the note register asks and the conciliation's lists, tie and untie.
class TDmPlanoNota {
public:
    static const QString RegistroNota; // "999999999", the registration of a registration note

    struct ChavePlano {
        QString cdOper;
        int seqPlano = 0;
        QString nrRegPlano;
        // From a row holding CD_OPER, SEQ_PLANO and NR_REG_PLANO.
        static ChavePlano de(const QVariantMap &linha);
    };

    TDmPlanoNota(TDmConexao &conexao, const TOperadora &operadora, const TDmPlano &plano);

    // The operator's note has a tie; with lgAltera, a tie of that flag.
    bool NotaTemVinculo(int cdNota, const QString &lgAltera = {}) const;
    // The note is tied to a plan already sent to the regulator.
    bool NotaPlanoEnviado(int cdNota) const;

    // The rows of cdsPlanoNota: the ties with their note's and plan's columns and MesAnoIni/MesAnoFim.
    QList<QVariantMap> AbrePlanoNotaPorPlano(const ChavePlano &plano) const;
    QList<QVariantMap> AbrePlanoNotaPorNota(const QString &cdOper, int cdNota) const;
    // The rows of cdsNotas: every note, by the start of its analysis period.
    QList<QVariantMap> cdsNotas() const;

    // The plan has a removable tie to a registration note received from the regulator; with
    // abrangencia, to one of that price coverage.
    bool PlanoTemNotaRegistro(const ChavePlano &plano, const QString &abrangencia = {}) const;
    // The split value of the note's first tie when it has one: the tied plan's SQ_DESDOBRAMENTO
    // (0 when empty), or 9999 when that tie is to another registration than nrRegPlano.
    std::optional<int> PrimeiroVinculoNota(int cdNota, const QString &nrRegPlano) const;

    // Inside the caller's transaction. A refusal shows its error and answers false; a failed write
    // throws QelmError "Não foi possivel atualizar Plano/Nota".
    bool Vincula(const ChavePlano &plano, int sqDesdobramento, int cdNota);
    // Inside the caller's transaction; a fixed tie is kept with a warning and answers false.
    bool Desvincula(const ChavePlano &plano, int cdNota);

    // The rows of cdsNotasDisp: the notes the plan of this registration and split sequence may take.
    QList<QVariantMap> NotasDisponiveis(const QString &nrRegPlano, int sqDesdobramento) const;
    // The rows of cdsPlanosDisp for the note. The list is rebuilt only when the registration
    // differs from the one of the last rebuild; otherwise it keeps the rows it had.
    const QList<QVariantMap> &PlanosDisponiveis(const QString &nrRegPlanoNota, int cdNota);
    // Reads cdsPlanosDisp again on the statement of the last rebuild.
    const QList<QVariantMap> &RelePlanosDisponiveis();

    // The rows of cdsPlanosRel: the tied plans, by registration; a plan without split sequence only
    // when its registration is not split.
    QList<QVariantMap> cdsPlanosRel() const;

private:
    QList<QVariantMap> abrePlanoNota(const QVariantList &params) const;
    bool existe(const QString &sql, const QVariantList &params) const;

    TDmConexao &m_conexao;
    const TOperadora &m_operadora;
    const TDmPlano &m_plano;
    QList<QVariantMap> lePlanosDisponiveis() const;

    // The available plans' last rebuild: the note's registration and the note.
    QString m_regPlanosDisp;
    int m_notaPlanosDisp = 0;
    QList<QVariantMap> m_planosDisp;
};
