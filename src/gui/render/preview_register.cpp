#include "gui/render/preview_register.h"

#include "gui/common/messages.h"
#include "workflows/issuance_register.h"
#include "workflows/print_job.h"

#include <algorithm>

namespace belgebas::gui {

bool kayitEdilir(const BaskiIsi &is, CiktiTuru tur)
{
    return tur == CiktiTuru::Yazici || dosyalarKaydedilir(is.veriKlasoru());
}

bool yenidenBasimOnayi(QWidget *sahip, const BaskiIsi &is, const OnizlemeSayfalari &sayfalar, bool hazir,
    const CiktiCalismasi::Secim &secim)
{
    // While a bulk job still reads, only the rows of pages already made are complete.
    const int sayi = hazir ? is.dizi().n() : std::min(sayfalar.sayi(), is.dizi().n());
    const int son = secim.son >= 0 ? std::min(secim.son, sayi - 1) : sayi - 1;
    std::vector<int> satirlar;
    for (int i = std::max(0, secim.ilk); i <= son; ++i)
        satirlar.push_back(i + 1);
    if (satirlar.empty())
        return true;
    const Sonuclu<std::vector<OncekiBasim>> oncekiler
        = oncekiBasimlar(is.veriKlasoru(), is.formNo(), is.dizi(), satirlar);
    if (!oncekiler) {
        sonucGoster(sahip, oncekiler.sonuc);
        return false;
    }
    if (oncekiler.deger.empty())
        return true;
    return mesajGoster(sahip, yenidenBasimSorusu(oncekiler.deger, static_cast<int>(satirlar.size())),
               QStringLiteral("Basım Kaydı"), Simge::Soru, Dugmeler::EvetHayir)
        == Yanit::Evet;
}

CiktiCalismasi::HedefYapici kayitliHedef(CiktiCalismasi::HedefYapici hedef, const BaskiIsi &is,
    std::shared_ptr<OnizlemeSayfalari> sayfalar, const CiktiCalismasi::Secim &secim, CiktiTuru tur,
    const QString &yer)
{
    // The job lives as long as the preview, which waits for its outputs before it goes.
    const BaskiIsi *isp = &is;
    return [hedef = std::move(hedef), isp, sayfalar = std::move(sayfalar), secim, tur, yer](
               QString *hata) -> std::unique_ptr<PageSink> {
        std::unique_ptr<PageSink> ic = hedef(hata);
        if (!ic)
            return nullptr;
        KayitBilgisi bilgi;
        bilgi.veriKlasoru = isp->veriKlasoru();
        bilgi.formNo = isp->formNo();
        bilgi.tur = tur;
        bilgi.yer = yer;
        bilgi.satir = [isp, sayfalar, secim](int sira) -> const Ogrenci_Verisi * {
            // The run goes through pages ilk..son once per copy; a later copy starts once every
            // page is made, so the count is final by then.
            const int ilk = std::max(0, secim.ilk);
            const int sayi = sayfalar->sayi();
            const int son = secim.son >= 0 ? std::min(secim.son, sayi - 1) : sayi - 1;
            const int n = std::max(son - ilk + 1, sira + 1);
            const int satir = ilk + sira % n + 1;
            return satir <= isp->dizi().n() ? &isp->dizi().satirlar[static_cast<size_t>(satir)] : nullptr;
        };
        return kayitliCikti(std::move(ic), std::move(bilgi), hata);
    };
}

} // namespace belgebas::gui
