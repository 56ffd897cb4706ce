// libFuzzer target for the spreadsheet library's open call and the reads the
// cash-management conversion makes (built and run by run-fuzz.sh). The
// library is not ours: what it finds goes to tests/data/imports/ as inputs
// the helper process must survive, not as fixes.
#include <freexl.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string path = "/dev/shm/xls_fuzz_" + std::to_string(getpid()) + ".xls";
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    const void *handle = nullptr;
    if (freexl_open(path.c_str(), &handle) == FREEXL_OK &&
        freexl_select_active_worksheet(handle, 0) == FREEXL_OK) {
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(handle, &rows, &columns) == FREEXL_OK)
            for (unsigned int r = 0; r < rows && r < 64; ++r)
                for (unsigned short c = 0; c < columns && c < 64; ++c) {
                    FreeXL_CellValue cell;
                    freexl_get_cell_value(handle, r, c, &cell);
                }
    }
    if (handle)
        freexl_close(handle);
    return 0;
}
