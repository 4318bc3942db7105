-- The same loop as call_loop.kss in Lua 5.4: prints x.
local n = tonumber(arg[1])
local function add(a, b)
  return (a + b) % 1000003
end
local x = 0
for i = 1, n do
  x = add(x, i)
end
print(x)
