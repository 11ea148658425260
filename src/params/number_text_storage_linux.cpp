#include "params/number_text_storage.h"

#include <new>
#include <vector>

namespace {

std::vector<char>& Storage() {
    static std::vector<char> storage;
    return storage;
}

}  // namespace

char* NumberTextStorage(std::size_t bytes) {
    std::vector<char>& storage = Storage();
    if (storage.size() < bytes) {
        try {
            storage.resize(bytes);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return storage.data();
}
