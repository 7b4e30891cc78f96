/*
 * Keeps one table row per product and reads both the code and the display name from it.
 */
#include "noyau/types/Type_ProduitNorvik.h"

#include "plateforme/TableauEnum.h"

namespace {

// A null Nom spares repeating the code as the display name.
struct TDescriptionProduit {
  const char16_t* Code;
  const char16_t* Nom;  // nullptr: the code
};

// Rows are in the enumeration's order; a product inserted there needs its row at the same place.
constexpr TTableauEnum<TypeProduitNorvik, TDescriptionProduit> CProduits{{{
    {u"", nullptr},
    {u"OMBRIX", u"Ombrix"},
    {u"KIV", u"Kiv"},
    {u"AUTRE3", nullptr},
    {u"AUTRE4", nullptr},
    {u"AUTRE5", nullptr},
    {u"AUTRE6", nullptr},
    {u"AUTRE7", nullptr},
    {u"AUTRE8", nullptr},
    {u"AUTRE9", nullptr},
    {u"AUTRE10", nullptr},
    {u"AUTRE11", nullptr},
    {u"AUTRE12", nullptr},
    {u"AUTRE13", nullptr},
    {u"AUTRE14", nullptr},
    {u"AUTRE15", nullptr},
    {u"AUTRE16", nullptr},
    {u"AUTRE17", nullptr},
}}};

}  // namespace

String GetCodeProduit(TypeProduitNorvik AProduit) { return QString::fromUtf16(CProduits[AProduit].Code); }

// PZV_KIV gives "Kiv"; PZV_AUTRE3 has no name and gives "AUTRE3".
String GetNomProduit(TypeProduitNorvik AProduit) {
  const TDescriptionProduit& Produit = CProduits[AProduit];
  return QString::fromUtf16(Produit.Nom != nullptr ? Produit.Nom : Produit.Code);
}
