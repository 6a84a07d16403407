#pragma once

#include <QComboBox>
#include <QString>

class QStyleOptionComboBox;

// The drive list. Cards mount as /media/<user>/<label>, so in the narrow
// closed box every card would read alike: closed, it shows the volume's name;
// the opened list, the tool tip and the accessible value give the whole path.
class CardComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CardComboBox(QWidget* parent = nullptr);

    // An entry whose text is the whole path and which shows as the volume name while chosen.
    void addCardRoot(const QString& wholePath, const QString& volumeName);
    // What the closed box shows of the chosen entry.
    QString shownText() const;

protected:
    void initStyleOption(QStyleOptionComboBox* option) const override;
    bool event(QEvent* event) override;
};
