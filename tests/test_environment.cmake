# Read by ctest before it runs any test: the engine's own texts in Japanese, as the tests
# compare them, whatever language the developer's desktop speaks. A test of the English texts
# sets KAVORI_LANG=en itself.
set(ENV{KAVORI_LANG} ja)
