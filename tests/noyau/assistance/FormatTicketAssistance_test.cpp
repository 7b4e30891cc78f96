/*
 * Runs ticket numbers through the format check and compares both the verdict and the message left
 * in the output argument. A refused ticket yields a message whose example starts with a prefix
 * drawn from the customer number, or with a fixed one when that number is unusable. Blank tickets
 * pass only when the ticket is optional.
 */
#include "noyau/assistance/FormatTicketAssistance.h"

#include "plateforme/Format.h"

#include <gtest/gtest.h>

namespace {

struct TCasTicket {
  const char16_t* Ticket;
  bool Obligatoire;
  bool Valide;
};

String MessageAvec(const String& APrefixe) { return Format(FormatTicketAssistance_RS_FormatIncorrect_S, {APrefixe}); }

}  // namespace

TEST(FormatTicketAssistance, FormesAccepteesEtRefusees) {
  // The part before the dash takes at most 19 digits and no leading zero, while a number without a
  // dash may have 20.
  const TCasTicket Cas[] = {
      {u"123-A45", true, true},
      {u"123-C45", true, true},
      {u"123-G45", true, true},
      {u"123-|45", true, true},
      {u"#12356", true, true},
      {u"12356", true, true},
      {u"  12356 ", true, true},
      {u"0123-A45", true, false},
      {u"123-B45", true, false},
      {u"123-a45", true, false},
      {u"123-A045", true, false},
      {u"12 356", true, false},
      {u"#", true, false},
      {u"#12a", true, false},
      {u"12345678901234567890-A1", true, false},
      {u"1234567890123456789-A1", true, true},
      {u"12345678901234567890", true, true},
      {u"", false, true},
      {u"   ", false, true},
      {u"", true, false},
      {u"   ", true, false},
  };
  for (const TCasTicket& C : Cas) {
    // Starts non-empty to show that an accepted ticket clears the message.
    String Message = u"ancien"_s;
    EXPECT_EQ(VerifierFormatNumTicket(String::fromUtf16(C.Ticket), u"42"_s, C.Obligatoire, Message), C.Valide)
        << String::fromUtf16(C.Ticket).toStdString();
    EXPECT_EQ(Message, C.Valide ? String() : MessageAvec(u"42"_s)) << String::fromUtf16(C.Ticket).toStdString();
  }
}

// The example starts with the customer's own account number, without its leading zeros, when it is one.
TEST(FormatTicketAssistance, PrefixeDeLExemple) {
  const std::pair<const char16_t*, const char16_t*> Cas[] = {
      {u"00042", u"42"},
      {u" 777 ", u"777"},
      {u"1234567890123456789", u"1234567890123456789"},
      {u"12345678901234567890", u"16335"},
      {u"42A", u"16335"},
      {u"", u"16335"},
  };
  for (const auto& [NumeroClient, Prefixe] : Cas) {
    String Message;
    // The ticket x is refused even though it is optional, since only blank text is excused, so a
    // message is produced for each customer number.
    EXPECT_FALSE(VerifierFormatNumTicket(u"x"_s, String::fromUtf16(NumeroClient), false, Message));
    EXPECT_EQ(Message, MessageAvec(String::fromUtf16(Prefixe)));
  }
}
