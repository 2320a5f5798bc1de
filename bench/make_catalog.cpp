// Writes a generated catalog into a data folder, for measuring a host
// started on it (system calls, timings) outside the benchmarks:
//   make_catalog <folder> [foods] [menus]
// The folder gets Foods/ and Menus/ as the benchmarks' catalogs have them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "catalog_gen.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_catalog <folder> [foods] [menus]\n");
        return 2;
    }
    bench::CatalogSize size;
    size.foods = argc > 2 ? std::atoi(argv[2]) : 10000;
    size.menus = argc > 3 ? std::atoi(argv[3]) : 200;
    if (const util::Error err = bench::GenerateCatalog(argv[1], size); !err.empty()) {
        std::fprintf(stderr, "make_catalog: %s\n", err.c_str());
        return 1;
    }
    return 0;
}
