-- The same loop as string_loop.kss in Lua 5.4: prints s (quoted, as ksdump shows a text) and t.
local n = tonumber(arg[1])
local w = {"abc", "defg", "hij", "klmno"}
local s, t = "", 0
for i = 1, n do
  s = w[i % 4 + 1] .. w[i // 4 % 4 + 1]
  s = s:sub(2, 5)
  if s == "efgh" then
    t = t + 1
  end
end
print('"' .. s .. '"', t)
