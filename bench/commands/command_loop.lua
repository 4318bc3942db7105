-- The same loop as command_loop.kss in Lua 5.4: prints x and t.
local n = tonumber(arg[1])
local x, t = 0, 0
for i = 1, n do
  x = x + i * 3
  if x > 1000000 then
    x = x - 1000000
    t = t + 1
  end
end
print(x, t)
