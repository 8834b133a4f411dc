// Program entry: the start-up report, then the application.
#include "base/common/log.h"
#include "base/framework/system_report.h"
#include "base/platform/system_info.h"

int main(int, char**) {
  LogMessage("info: %s\n", FileVersionText("").CStr());
  LogMessage("info: %s\n", (MiniString("build date = ") + platform::BuildDateText()).CStr());
  LogMessage("info: %s \n", DescribeSystem().CStr());
  return 0;
}
