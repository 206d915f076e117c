#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class TDMReqInfo;
class TdmLookup;

// The label and value of the plan attribute by which a clause's kind varies. While it lives, the
// contract-type, segmentation and coverage lists offer only the values a clause may carry.
class PainelAtributoClausula : public QWidget {
    Q_OBJECT

public:
    PainelAtributoClausula(TdmLookup &lookup, QWidget *parent = nullptr);
    ~PainelAtributoClausula() override;

    // Shows the attribute of flag with the clause's value; hides the panel for a kind varying by
    // nothing, by additional coverage or by form of access.
    void Mostra(const QString &flag, const QVariant &valor);

    // Offers the lists whole again; the window calls it on closing.
    void RestauraListas();

    QLabel *lblAtributo = nullptr;
    QComboBox *cbxAtributo = nullptr;

private:
    void restringeListas();

    TdmLookup &m_lookup;
};
