/*
 * Shows the layout editor's help as one information message over the given widget: four texts on
 * paper size, the top feed, the left feed (each feed from -100 to +100 mm) and an inkjet ink note.
 */
#include "gui/workflows/yerlesim_yardim.h"

#include "gui/common/messages.h"

#include <QStringList>

namespace belgebas::gui {

// Until the help window Frm_Yardim is here, its four texts in a plain message.
void yerlesimYardiminiAc(QWidget *sahip)
{
    // The list's order is the order shown, and each text starts with its own heading line.
    const QStringList metinler = {
        QStringLiteral(
            "Kağıt Boyutu :\n   Belgeyi yazdıracağınız kağıt boyutunu buradan seçebilirsiniz. Kağıt "
            "boyutunu  'Özel Kullanıcı Tanımı' olarak seçerseniz kağıt yüksekliğini ve genişliğini "
            "girebilirsiniz.\n     NOT: Yazıcınız (Mürekkep püstürtmeli veya Lazer) 'Özel Kullanıcı "
            "Tanımı' nı desteklemeyebilir bu gibi durumlarda tasarımlarınızı A4 / A3 boyutunda "
            "yapınız."),
        QStringLiteral("Üst Besleme :\n   -100 ile +100 mm arasında değer alır. Negatif değer girerseniz "
                       "tasarımınızı yukarıya, pozitif değer girerseniz tasarımınızı aşağıya "
                       "kaydırabilirsiniz."),
        QStringLiteral("Sol Besleme :\n   -100 ile +100 mm arasında değer alır. Negatif değer girerseniz "
                       "tasarımınızı sola, pozitif değer girerseniz tasarımınızı sağa kaydırabilirsiniz."),
        QStringLiteral("NOT : Mürekkep püskürtmeli yazıcılarda yazım kalitesini düşürerek, belgeye yazılan "
                       "yazının fazla mürekkepten dolayı dağılmasını engelleyebilirsiniz."),
    };
    // Joining with two line breaks leaves one blank line between the texts; the owner is passed on
    // so the message belongs to the caller's window.
    mesajGoster(sahip, metinler.join(QStringLiteral("\n\n")), QStringLiteral("Yardım"), Simge::Bilgi);
}

} // namespace belgebas::gui
