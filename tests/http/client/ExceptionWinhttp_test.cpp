/*
 * Checks how the exception's message is put together: a nonzero code shows as eight hex digits, so
 * 12345 gives 0x00003039, while a zero code is left out along with the default detail.
 */
#include "http/client/ExceptionWinhttp.h"

#include <gtest/gtest.h>

TEST(ExceptionWinhttp, Messages) {
  EXPECT_EQ(EExceptionWinhttp(0x1C, u"curl_multi_perform"_s, u"Timeout was reached"_s).Message(),
            u"Échec de la requête http (curl_multi_perform - 0x0000001C)\r\nTimeout was reached"_s);
  EXPECT_EQ(EExceptionWinhttp(12345, {}).Message(), u"Échec de la requête http (0x00003039)\r\nErreur non précisée."_s);
  EXPECT_EQ(EExceptionWinhttp(0, u"détail"_s).Message(), u"Échec de la requête http (détail)"_s);
  EXPECT_EQ(EExceptionWinhttp(0, {}).Message(), u"Échec de la requête http"_s);
  EXPECT_EQ(EExceptionWinhttp(7, {}).Code(), 7u);
}
